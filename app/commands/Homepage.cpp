/*
 * Handles the two commands that need the homepage address, one opening it and one naming it in a
 * message. Both first deal with an empty address through the same text, which points the user to
 * the configuration file.
 */
#include "Homepage.h"

#include "UiServices.h"

namespace lumivo {

std::string NoHomepageMessage(const std::string& configFile) {
    return "No homepage address is set. Fill it in as \"Homepage=https://...\" in the section [Settings] "
           "of the configuration file '" +
           configFile + "'.";
}

void OnGotoHomepage(const CHomepageSetting& homepage, const std::function<bool(const std::string&)>& open) {
    if (homepage.address.empty()) {
        Ui().MessageBox(NoHomepageMessage(homepage.configFile), "lumivo", kMbOk | kMbIconInformation);
        return;
    }
    // An empty open function counts as a refusal, because the test short-circuits before the call.
    // The warning below is therefore reached both without a browser function and when that
    // function returns false.
    if (open && open(homepage.address)) return;
    Ui().MessageBox("The homepage '" + homepage.address +
                        "' could not be opened in a web browser. The setting \"Homepage\" in the section "
                        "[Settings] of the configuration file '" +
                        homepage.configFile + "' takes an address that begins with https:// or http://.",
                    "lumivo", kMbOk | kMbIconWarning);
}

void OnPythonCopy(const CHomepageSetting& homepage) {
    if (homepage.address.empty()) {
        Ui().MessageBox(NoHomepageMessage(homepage.configFile), "lumivo", kMbOk | kMbIconInformation);
        return;
    }
    Ui().MessageBox("Please visit the homepage " + homepage.address + " to download the python reader.",
                    "lumivo", kMbOk);
}

}  // namespace lumivo
