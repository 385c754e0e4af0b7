#pragma once
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Points the framework at a product file of the test's own, made from the
// shipped one with some extended parameters replaced (APP_PRODUCT_FILE).
// The shipped product comes back when the object goes.
class TestProductFile
{
public:
    explicit TestProductFile(const QMap<QString, QString> &extendParams);
    ~TestProductFile();
    QString path() const;

private:
    QTemporaryDir m_dir;
};
