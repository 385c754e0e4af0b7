// Lays out the maker's download server for tests and manual runs:
//
//   make-download-server <flash.xml> <product.json> <dino program> <Odin3.ini>
//                        <server folder> <product.json out>
//
// <server folder>/flash/ gets the flash-package list, one package per model
// and kind at the paths the list names (a header naming kind, series and
// model, a body, the trailer line with the body's MD5 and the file name
// without ".md5"), and the tool archive (the program as "dino" and
// "Odin3.ini"). The product file is written out with the archive's SHA-256
// as the extended parameter "flashToolSha256".
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

QByteArray readAll(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// A package: header, a body that differs per package, and the trailer.
QByteArray package(const QString &kind, const QString &series, const QString &model, const QString &fileName)
{
    QByteArray body = QStringLiteral("Reclaim Desk test flash package\nkind: %1\nseries: %2\nmodel: %3\n\n")
                          .arg(kind, series, model)
                          .toUtf8();
    quint32 x = qHash(kind + series + model) | 1u;
    body.reserve(body.size() + 256 * 1024);
    for (int i = 0; i < 256 * 1024; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        body.append(char(x & 0xff));
    }
    const QByteArray md5 = QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex();
    return body + md5 + "  " + QString(fileName).remove(QStringLiteral(".md5")).toUtf8() + '\n';
}

bool addEntry(QuaZip &zip, const QString &name, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QuaZipNewInfo info(name);
    info.dateTime = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    info.setPermissions(permissions);
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, info))
        return false;
    const bool written = out.write(bytes) == bytes.size();
    out.close();
    return written && out.getZipError() == ZIP_OK;
}

bool makeToolArchive(const QString &archive, const QString &program, const QString &ini)
{
    bool okProgram = false;
    bool okIni = false;
    const QByteArray programBytes = readAll(program, &okProgram);
    const QByteArray iniBytes = readAll(ini, &okIni);
    if (!okProgram || !okIni)
        return false;
    QDir().mkpath(QFileInfo(archive).path());
    QFile::remove(archive);
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    const QFileDevice::Permissions readable
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions runnable
        = readable | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const bool ok = addEntry(zip, QStringLiteral("dino"), programBytes, runnable)
        && addEntry(zip, QStringLiteral("Odin3.ini"), iniBytes, readable);
    zip.close();
    return ok && zip.getZipError() == ZIP_OK;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        err() << "usage: make-download-server <flash.xml> <product.json> <dino> <Odin3.ini> <server folder> "
                 "<product.json out>\n";
        return 2;
    }
    const QString flashRoot = args.at(5) + QStringLiteral("/flash/");

    bool ok = false;
    const QByteArray list = readAll(args.at(1), &ok);
    QDomDocument doc;
    if (!ok || !doc.setContent(list) || !writeFile(flashRoot + QStringLiteral("flash.xml"), list)) {
        err() << "cannot read or copy " << args.at(1) << "\n";
        return 1;
    }

    const QDomNodeList series
        = doc.documentElement().firstChildElement(QStringLiteral("v04e8")).elementsByTagName(QStringLiteral("series"));
    for (int i = 0; i < series.size(); ++i) {
        const QDomElement s = series.at(i).toElement();
        const QString seriesName = s.firstChildElement(QStringLiteral("name")).text();
        const QDomNodeList models = s.elementsByTagName(QStringLiteral("model"));
        for (int j = 0; j < models.size(); ++j) {
            const QDomElement m = models.at(j).toElement();
            const QString modelName = m.firstChildElement(QStringLiteral("name")).text();
            for (const QString &kind : {QStringLiteral("kestro"), QStringLiteral("factory")}) {
                const QString path = m.firstChildElement(kind).text();
                if (path.isEmpty() || path.contains(QStringLiteral("..")) || QDir::isAbsolutePath(path))
                    continue;
                if (!writeFile(flashRoot + path, package(kind, seriesName, modelName, QFileInfo(path).fileName()))) {
                    err() << "cannot write " << path << "\n";
                    return 1;
                }
            }
        }
    }

    const QString toolPath = doc.documentElement()
                                 .firstChildElement(QStringLiteral("dino"))
                                 .firstChildElement(QStringLiteral("url"))
                                 .text();
    const QString archive = flashRoot + toolPath;
    if (toolPath.isEmpty() || toolPath.contains(QStringLiteral(".."))
        || !makeToolArchive(archive, args.at(3), args.at(4))) {
        err() << "cannot make the tool archive " << archive << "\n";
        return 1;
    }
    const QByteArray sha = QCryptographicHash::hash(readAll(archive, &ok), QCryptographicHash::Sha256).toHex();

    QJsonObject product = QJsonDocument::fromJson(readAll(args.at(2), &ok)).object();
    if (!ok || product.isEmpty()) {
        err() << "cannot read " << args.at(2) << "\n";
        return 1;
    }
    QJsonObject params = product.value(QStringLiteral("extendParams")).toObject();
    QJsonObject common = params.value(QStringLiteral("*")).toObject();
    common.insert(QStringLiteral("flashToolSha256"), QString::fromLatin1(sha));
    params.insert(QStringLiteral("*"), common);
    product.insert(QStringLiteral("extendParams"), params);
    if (!writeFile(args.at(6), QJsonDocument(product).toJson())) {
        err() << "cannot write " << args.at(6) << "\n";
        return 1;
    }
    return 0;
}
