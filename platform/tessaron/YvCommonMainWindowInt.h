#pragma once

class QObject;
class QWidget;

// The framework's callback interface for its main window: the derived
// program answers what the framework's own windows (the about box) show.
class YvCommonMainWindowInt
{
public:
    YvCommonMainWindowInt(QObject *owner, QObject *context);
    virtual ~YvCommonMainWindowInt();

    // Whether the about box shows the product line and the version line.
    virtual bool isProductInfoShown();
    virtual bool isVersionInfoShown();
    // Fills the product texts of the framework's about content `widget`.
    virtual void fillProductInformation(QWidget *widget);

protected:
    QObject *m_owner;
    QObject *m_context;
};
