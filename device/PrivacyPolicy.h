#pragma once

// Opens the product's privacy policy (the product parameter "PrivacyPolicy")
// in the browser; an empty parameter opens an empty address, which shows
// nothing. The link of the companion app's privacy note in the permission
// and installation dialogs.
void openPrivacyPolicy();
