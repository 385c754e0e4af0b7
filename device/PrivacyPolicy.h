#pragma once
#include <QString>

// Opens the product's privacy policy (the product parameter "PrivacyPolicy")
// in the browser; without the parameter nothing is opened (the links show
// as plain text, UICommonUtils::showUnsetLinksAsText). The link of the companion app's privacy note in the permission
// and installation dialogs.
void openPrivacyPolicy();
// The page itself ("PrivacyPolicy"); empty when the product sets none.
QString privacyPolicyUrl();
