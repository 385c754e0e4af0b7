/*
 * Sets up a frameless splash window with an object name style sheets can select.
 */
#include "tessaron/YvSplashScreen.h"

YvSplashScreen::YvSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("YvSplashScreen"));
}
