#pragma once
#include <QWidget>

class QLabel;
class SplashArguments;

// The splash program's window: the product's picture and the version at the
// top, the current progress message and the copyright at the bottom, from
// the program's command line.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    // `picture`: the application's large icon (none when the file is missing).
    SplashWindow(const SplashArguments &args, const QString &picture, QWidget *parent = nullptr);

    // Shows progress message `text` (an empty text keeps the one shown).
    void setMessage(const QString &text);

private:
    QLabel *m_message;
};
