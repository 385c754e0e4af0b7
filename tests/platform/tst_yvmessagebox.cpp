/*
 * Runs message boxes for real and checks what comes back: the pressed button, the answer to
 * Escape, the label text and the language of the button texts. Because question() and exec() block
 * until the box is closed, whatever answers the box has to be arranged before the call. The
 * language is set through a static call and so outlasts a single box; the test that changes it
 * ends in English.
 */
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "gendra/Utils.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestYvMessageBox : public QObject
{
    Q_OBJECT
private slots:
    // The pressed button is the answer, whichever enum the caller uses.
    void answersThePressedButton()
    {
        // Prepared first, since question() returns only after a button has been chosen.
        MessageBoxAnswer answer({QDialogButtonBox::No});
        const int r
            = YvMessageBox::question(nullptr, "Title", "Really?", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // The answer was given as a QDialogButtonBox value and is compared with a QMessageBox one;
        // Qt gives buttons of the same name the same number in both enums, so plain ints can carry
        // them.
        QCOMPARE(r, int(QMessageBox::No));
        QCOMPARE(answer.texts, QStringList{"Really?"});
        QCOMPARE(answer.titles, QStringList{"Title"});
    }

    void escapeAnswer_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("escape");
        QTest::addColumn<int>("expected");
        // Cancel is present too, but an escape button that was set wins over it.
        QTest::newRow("escape button given") << int(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
                                             << int(QDialogButtonBox::Ok) << int(QDialogButtonBox::Ok);
        QTest::newRow("cancel present") << int(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
                                        << int(QDialogButtonBox::NoButton) << int(QDialogButtonBox::Cancel);
        QTest::newRow("no present") << int(QDialogButtonBox::Yes | QDialogButtonBox::No)
                                    << int(QDialogButtonBox::NoButton) << int(QDialogButtonBox::No);
        // Ok is no way to decline, so with nothing else to fall back on the result is NoButton.
        QTest::newRow("ok only") << int(QDialogButtonBox::Ok) << int(QDialogButtonBox::NoButton)
                                 << int(QDialogButtonBox::NoButton);
        // The escape button is returned even though the box does not show it.
        QTest::newRow("escape button missing") << int(QDialogButtonBox::Yes | QDialogButtonBox::No)
                                               << int(QDialogButtonBox::Cancel) << int(QDialogButtonBox::Cancel);
    }
    // Escape or the close button: the escape button, else Cancel, else No.
    void escapeAnswer()
    {
        QFETCH(int, buttons);
        QFETCH(int, escape);
        QFETCH(int, expected);
        YvMessageBox box(nullptr, false);
        box.setButtons(buttons);
        box.setEscapeButton(escape);
        // Queued before exec() blocks, so the key arrives inside the box's own event loop. With
        // the box as context object the timer cannot fire once the box is gone.
        QTimer::singleShot(20, &box, [&box] { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(box.exec(), expected);
    }

    // The text label is "labelinfo" inside the client frame, plain text.
    void labelInfoIsPlainTextInClientFrame()
    {
        YvMessageBox box(nullptr, false);
        box.setLabelInfo("<b>a</b>\nb");
        auto *label = box.findChild<QLabel *>("labelinfo");
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(box.clientFrame());
        QVERIFY(box.clientFrame()->isAncestorOf(label));
        QCOMPARE(box.labelInfo(), QStringLiteral("<b>a</b>\nb"));
    }

    // In German the buttons Qt names itself read German, and figures take
    // the German decimal comma; back in English both are English again.
    void chosenLanguageReachesQtTexts()
    {
        // Builds a new box on each call, so its texts are made under the language chosen just
        // before.
        const auto buttonTexts = [] {
            YvMessageBox box(nullptr, false);
            box.setButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
            QStringList texts;
            // Button texts may carry "&" as a shortcut marker, which is stripped before comparing.
            for (QPushButton *b : box.findChildren<QPushButton *>())
                texts << b->text().remove(QLatin1Char('&'));
            // The order of buttons depends on the platform's layout, so the texts are sorted.
            texts.sort();
            return texts;
        };
        YvResourceMgr::setCurrentLanguage("de");
        QCOMPARE(buttonTexts(), (QStringList{"Ja", "Nein"}));
        // 84961 / 1024 is 82.9697, which rounds to 82.97 at two decimals.
        QCOMPARE(Utils::size2string(84961, 'f', 2), QStringLiteral("82,97 KB"));
        YvResourceMgr::setCurrentLanguage("en");
        QCOMPARE(buttonTexts(), (QStringList{"No", "Yes"}));
        QCOMPARE(Utils::size2string(84961, 'f', 2), QStringLiteral("82.97 KB"));
    }
};

APP_TEST_MAIN(TestYvMessageBox)
#include "tst_yvmessagebox.moc"
