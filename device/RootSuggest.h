#pragma once
#include <QString>

class RootSuggestPrivate;

// The root-suggestion list: the address of the help page for rooting a
// given phone. Created on the GUI thread on first use and kept until the
// process ends; its thread brings the list up to date once per start.
class RootSuggest
{
public:
    static RootSuggest *instance();

    // Starts the updater thread (once).
    void start();
    // Vendor id in lower case, model and Android version of the phone (or
    // three empty texts); the address of an http or https page, else empty.
    QString suggest(const QString &vid, const QString &model, const QString &androidVersion);
    // Ends the updater's transfer and waits for its thread (shut-down).
    void stop();

private:
    RootSuggest();
    RootSuggestPrivate *d;
};
