// dino: the flashing tool run on a package for a phone in download mode.
//
//   dino [--device <id>] <package.tar.md5>
//
// It reads its settings from "Odin3.ini" in its working folder and writes
// its progress to standard output, ending with the line
// "All threads completed. (succeed <n> / failed <m>)". The exit code is 0
// only when every phone was flashed, 2 for a wrong command line.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

int finish(QTextStream &out, int succeeded, int failed)
{
    out << "<OSM> All threads completed. (succeed " << succeeded << " / failed " << failed << ")\n";
    out.flush();
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dino"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Flashes a package onto a phone in download mode."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption device(QStringList{QStringLiteral("d"), QStringLiteral("device")},
                                    QStringLiteral("The phone to flash (the first one found when not given)."),
                                    QStringLiteral("id"));
    parser.addOption(device);
    parser.addPositionalArgument(QStringLiteral("package"), QStringLiteral("The package (.tar.md5) to flash."));
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList packages = parser.positionalArguments();
    if (packages.size() != 1) {
        err << parser.helpText();
        return 2;
    }
    const QFileInfo package(packages.first());
    out << "<ID:0/001> Added!!\n";
    out << "<ID:0/001> " << package.fileName() << "\n";
    if (!package.isFile()) {
        out << "<ID:0/001> Package not found.\n";
        return finish(out, 0, 1);
    }
    out << "<ID:0/001> Odin engine v1.0\n";
    out << "<ID:0/001> Setup connection...\n";
    // No phone answers on this computer: the run fails.
    out << "<ID:0/001> No download-mode phone answered"
        << (parser.isSet(device) ? QStringLiteral(" as ") + parser.value(device) : QString()) << ".\n";
    out << "<ID:0/001> FAIL!\n";
    return finish(out, 0, 1);
}
