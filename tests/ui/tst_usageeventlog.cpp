/*
 * Checks the usage event writer and the JSON builder table. The address of the capture function
 * goes into the application property "CEIPLog", and the lines written then arrive in g_lines,
 * which tests clear before they write and decode with the inverse byte table where they need the
 * text. The writer looks the callback up at the first write of the process and keeps the answer,
 * so initTestCase has to publish it before a test writes. The case without a callback therefore
 * needs a fresh process, which the test gets by starting its own program with USAGE_LOG_CHILD set.
 */
#include "common/TestEnvironment.h"
#include "ui/UsageEventLog.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>
#include <ctime>

namespace {
QList<QByteArray> g_lines;

// Copies the bytes by their length, so the line need not end in a zero byte nor outlive the call.
void captureLine(const char *bytes, int32_t length) { g_lines << QByteArray(bytes, length); }

// Undoes the byte substitution of one captured line. The loop stops before the last byte, so the
// closing line feed is passed through untouched and callers strip it themselves.
QByteArray decoded(const QByteArray &line)
{
    static constexpr auto inverse = ceip::inverseByteTable();
    QByteArray out = line;
    for (int i = 0; i + 1 < out.size(); ++i)
        out[i] = char(inverse[uint8_t(out[i])]);
    return out;
}

// A property can't hold a plain function pointer directly, so the address travels as an unsigned
// 64-bit number.
void publishCapture() { qApp->setProperty("CEIPLog", QVariant::fromValue<qulonglong>(quintptr(&captureLine))); }
} // namespace

class TestUsageEventLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // In the child no callback may exist before its first write. Qt Test runs initTestCase
        // even when a single test function is asked for, so the check has to be here.
        if (qEnvironmentVariableIsSet("USAGE_LOG_CHILD"))
            return;
        publishCapture();
    }

    // The round trip and the 256 distinct values together prove that decoding is unambiguous. The
    // line feed must map to itself so that it can still end a line.
    void byteTableIsAPermutationKeepingLineFeed()
    {
        constexpr auto table = ceip::byteTable();
        constexpr auto inverse = ceip::inverseByteTable();
        QSet<int> seen;
        for (int b = 0; b < 256; ++b) {
            seen.insert(table[size_t(b)]);
            QCOMPARE(int(inverse[table[size_t(b)]]), b);
        }
        QCOMPARE(seen.size(), 256);
        QCOMPARE(int(table[0x0A]), 0x0A);
        int unchanged = 0;
        for (int b = 0; b < 256; ++b)
            unchanged += table[size_t(b)] == b;
        // The line feed is one fixed point, so up to six others are tolerated; an identity table
        // would give 256 and fail.
        QVERIFY(unchanged < 8);
    }

    // The expected texts stop after "t": because the time differs from run to run. They also pin
    // the key order, which is sorted and not that of insertion: "device" inserts t, i, d and
    // expects d, i, t.
    void recordFormat_data()
    {
        QTest::addColumn<qint64>("event");
        QTest::addColumn<QJsonObject>("details");
        QTest::addColumn<QString>("expectedWithoutTime");
        QTest::newRow("no details: no d") << qint64(0x8030) << QJsonObject() << R"({"e":32816,"t":)";
        QJsonObject device;
        device.insert("t", "a");
        device.insert("i", "SER123");
        // This is -2^33, which doesn't fit 32 bits, so a narrowing on the way to the text would
        // show.
        device.insert("d", qint64(-8589934592LL));
        QTest::newRow("device keys sorted")
            << qint64(0x1000) << device << R"({"d":{"d":-8589934592,"i":"SER123","t":"a"},"e":4096,"t":)";
        QJsonObject crash{{"c", -1073741819}, {"f", 0}, {"a", qint64(-2147483000LL)}};
        QTest::newRow("crash numbers") << qint64(0x10) << crash
                                       << R"({"d":{"a":-2147483000,"c":-1073741819,"f":0},"e":16,"t":)";
        QJsonObject paths{{"p", QJsonArray{QString::fromUtf8("C:/Prögramme/adb \"x\".exe")}}};
        QTest::newRow("escaped and non-ASCII")
            << qint64(0x1103) << paths
            << QString::fromUtf8("{\"d\":{\"p\":[\"C:/Prögramme/adb \\\"x\\\".exe\"]},\"e\":4355,\"t\":");
        // 0x123456789 is 4886718345, above the 32-bit range, so the event number has to stay 64
        // bits wide.
        QTest::newRow("large event id") << qint64(0x123456789LL) << QJsonObject() << R"({"e":4886718345,"t":)";
    }
    void recordFormat()
    {
        QFETCH(qint64, event);
        QFETCH(QJsonObject, details);
        QFETCH(QString, expectedWithoutTime);
        g_lines.clear();
        // The clock is read on both sides of the call, so a second that ticks over in between
        // doesn't fail the test.
        const qint64 before = qint64(time(nullptr));
        logUsageEvent(event, details);
        const qint64 after = qint64(time(nullptr));
        QCOMPARE(g_lines.size(), 1);
        const QByteArray line = g_lines.first();
        QVERIFY(line.endsWith('\n'));
        const QByteArray plain = decoded(line);
        const QString text = QString::fromUtf8(plain.left(plain.size() - 1));
        QVERIFY2(text.startsWith(expectedWithoutTime), qPrintable(text));
        QVERIFY(text.endsWith(QLatin1Char('}')));
        // What follows the expected start is the time and the closing brace. For "1700000000}"
        // chopped(1) leaves the digits; text that is no number converts to 0 and fails the range
        // check below.
        const qint64 t = text.mid(expectedWithoutTime.size()).chopped(1).toLongLong();
        QVERIFY(t >= before && t <= after);
        // The substitution is one byte for one byte, so the line is longer than its UTF-8 text by
        // the line feed alone.
        QCOMPARE(line.size(), text.toUtf8().size() + 1);
    }

    // The substitution works on UTF-8 bytes, not on characters: the check mark is three bytes and
    // takes three table lookups. The line feed is added after the substitution.
    void linesAreSubstitutedByteByByte()
    {
        constexpr auto table = ceip::byteTable();
        g_lines.clear();
        const QString line = QString::fromUtf8("{\"s\":\"Ünïcödé ✓\"}");
        writeCeipLog(line);
        QCOMPARE(g_lines.size(), 1);
        const QByteArray utf8 = line.toUtf8();
        QByteArray expected;
        for (char c : utf8)
            expected.append(char(table[uint8_t(c)]));
        expected.append('\n');
        QCOMPARE(g_lines.first(), expected);
        // Guards against a table that leaves this text unchanged, which the comparison above would
        // let pass.
        QVERIFY(g_lines.first() != utf8 + '\n');
    }

    // Relies on an earlier test having written, since the callback is kept from the first write.
    // Qt Test runs the slots in the order they are declared, so this one has to stay behind the
    // writing tests.
    void laterPropertyChangesAreNotSeen()
    {
        g_lines.clear();
        qApp->setProperty("CEIPLog", QVariant::fromValue<qulonglong>(0));
        logUsageEvent(1, QJsonObject());
        // Restored before the check, because a failing QCOMPARE returns at once and would leave
        // the property at 0.
        publishCapture();
        QCOMPARE(g_lines.size(), 1);
    }

    // Runs in two roles. The parent starts this program again for this one function, and the child
    // does the writes. The child's branch must come first and return, or the child would start a
    // child of its own.
    void firstWriteWithoutCallbackSilencesTheProcess()
    {
        if (qEnvironmentVariableIsSet("USAGE_LOG_CHILD")) {
            // Child: the first write finds no callback; publishing one later
            // changes nothing.
            logUsageEvent(0x8000, QJsonObject());
            publishCapture();
            logUsageEvent(0x8001, QJsonObject());
            writeCeipLog(QStringLiteral("{}"));
            QCOMPARE(g_lines.size(), 0);
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("USAGE_LOG_CHILD", "1");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"firstWriteWithoutCallbackSilencesTheProcess"});
        QVERIFY(child.waitForFinished(30000));
        // A Qt Test program exits with the number of failed tests, so 0 means the child's checks
        // held; otherwise its output becomes the failure message.
        QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
    }

    void builderTableIgnoresNullHandles()
    {
        const JsonArrayFunctions &a = *JsonBuilderTable.arrays;
        const JsonObjectFunctions &o = *JsonBuilderTable.objects;
        // Null pointers and null handles do nothing.
        a.createJsonArray(nullptr);
        o.createJsonObject(nullptr);
        a.deleteJsonArray(nullptr);
        o.deleteJsonObject(nullptr);
        JsonArrayHandle nullArray = nullptr;
        JsonObjectHandle nullObject = nullptr;
        a.deleteJsonArray(&nullArray);
        o.deleteJsonObject(&nullObject);
        a.appendText(nullptr, "x");
        a.appendInt64(nullptr, 1);
        a.appendNull(nullptr);
        o.insertText(nullptr, "k", "v");
        o.insertBool(nullptr, "k", true);
        o.insertNull(nullptr, "k");

        JsonArrayHandle arr = nullptr;
        JsonObjectHandle obj = nullptr;
        a.createJsonArray(&arr);
        o.createJsonObject(&obj);
        QVERIFY(arr && obj);
        // A null nested handle adds nothing, not even a JSON null, so both containers are still
        // empty afterwards.
        a.appendObject(arr, nullptr);
        a.appendArray(arr, nullptr);
        o.insertObject(obj, "none", nullptr);
        o.insertArray(obj, "none", nullptr);
        QVERIFY(arr->isEmpty());
        QVERIFY(obj->isEmpty());

        const char16_t wide[] = u"wïde text";
        a.appendText(arr, "ütf8");
        // A length of -1 takes the text up to its terminator; 4 gives "wïde" and, further down, 3
        // gives "wïd".
        a.appendWideText(arr, wide, -1);
        a.appendWideText(arr, wide, 4);
        a.appendDouble(arr, 2.5);
        // This is 2^52 + 1, which a double still holds exactly, so the digits must come out
        // unchanged.
        a.appendInt64(arr, 4503599627370497LL);
        a.appendBool(arr, true);
        a.appendNull(arr);
        o.insertText(obj, "s", "v");
        o.insertWideText(obj, "w", wide, 3);
        o.insertDouble(obj, "n", 0.5);
        o.insertInt64(obj, "i", -5);
        o.insertBool(obj, "b", false);
        o.insertNull(obj, "z");
        // Nesting stores the array as it is now, with seven elements. The object is appended to
        // the same array next, yet the expected text for "a" still shows seven, so later changes
        // don't reach the nested value.
        o.insertArray(obj, "a", arr);
        a.appendObject(arr, obj);
        JsonArrayHandle inner = nullptr;
        a.createJsonArray(&inner);
        a.appendArray(arr, inner);

        QCOMPARE(QString::fromUtf8(QJsonDocument(*obj).toJson(QJsonDocument::Compact)),
                 QString::fromUtf8(R"({"a":["ütf8","wïde text","wïde",2.5,4503599627370497,true,null],)"
                                   R"("b":false,"i":-5,"n":0.5,"s":"v","w":"wïd","z":null})"));
        // Seven plain values, then the object at index 7 and the inner array at index 8.
        QCOMPARE(arr->size(), 9);
        QVERIFY(arr->at(7).isObject());
        QVERIFY(arr->at(8).isArray());

        a.deleteJsonArray(&inner);
        a.deleteJsonArray(&arr);
        o.deleteJsonObject(&obj);
        QVERIFY(!arr && !obj && !inner);
        // A second delete finds a null handle and does nothing.
        a.deleteJsonArray(&arr);
        o.deleteJsonObject(&obj);
    }
};

APP_TEST_MAIN(TestUsageEventLog)
#include "tst_usageeventlog.moc"
