#pragma once
#include <QLabel>

// A label that breaks words too wide for it, such as long paths.
class CustomLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CustomLabel(QWidget *parent = nullptr);

    // A Latin-1 text gets line feeds inside the words wider than width - 20
    // pixels; any other text is set unchanged.
    void setWrappedText(int width, const QString &text);
    QString breakLongWords(int maxWidth, const QString &text) const;
};
