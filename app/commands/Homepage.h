#pragma once
// The program's homepage: "Goto Homepage for Update" (36100) opens it in the browser and "Create
// Python copy ..." (33023) names it. Its address is the setting "Homepage" in the section [Settings]
// of the configuration file, empty until the user fills it in.

#include <functional>
#include <string>

namespace lumivo {

struct CHomepageSetting {
    std::string address;     // "" while the setting is empty
    std::string configFile;  // the configuration file that holds the setting
};

// Says that no address is set, and which setting of which file to fill in.
std::string NoHomepageMessage(const std::string& configFile);

// 36100: open (the browser) gets the address. Without an address, or when open refuses it, a
// message says why instead.
void OnGotoHomepage(const CHomepageSetting& homepage, const std::function<bool(const std::string&)>& open);
// 33023 "Create Python copy ...": where the reader of the files is found.
void OnPythonCopy(const CHomepageSetting& homepage);

}  // namespace lumivo
