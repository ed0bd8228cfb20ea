// The dispersion files of CDispersionModel: the archive that begins with "DSP" and the ".disp-xml"
// file written beside it.

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "CArchive.h"
#include "CDispersionModel.h"
#include "CReplacingFileStream.h"
#include "CXmlArchive.h"
#include "CXmlRecordFile.h"
#include "NumberText.h"
#include "RegularFile.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// There is no terminating null, so sizeof is the 3 bytes of the tag and the comparison needs
// memcmp, not strcmp.
constexpr char kDspMagic[3] = {'D', 'S', 'P'};

const char* BoolText(bool value) { return value ? "true" : "false"; }

// Appends <name>text</name> with the number in "%.17g", whatever the locale.
void AppendNumber(tinyxml2::XMLElement* parent, const char* name, double value) {
    tinyxml2::XMLElement* element = parent->InsertNewChildElement(name);
    element->SetText(FormatC("%.17g", value).c_str());
}

}  // namespace

// Stores the fields without names or lengths in the order ReadDspFile expects, so a change here
// needs the same change there. A failure at any stage answers kDspCannotOpen.
int CDispersionModel::WriteDspFile(const std::string& path) const {
    CReplacingFileStream stream;
    if (!stream.Open(path)) return kDspCannotOpen;
    try {
        CArchive archive(stream, CArchive::store);
        archive.Write(kDspMagic, sizeof kDspMagic);
        for (double b : beta) archive << b;
        // The cast fixes the stored width at 32 bits, to match ReadInt32. Of the 275 bytes, 3 are
        // the tag and 8 the two integers, which leaves 264 for the other values.
        archive << omega_c << lambda_min << lambda_max << static_cast<int32_t>(type);
        archive << air_hole_diameter << pitch;
        archive << reserved_value << static_cast<int32_t>(reserved_flag);
        for (double r : reserved_values) archive << r;
        // Older writers stored the last reserved value three times; readers expect the 275 bytes.
        archive << reserved_values.back() << reserved_values.back();
        // Flushing inside the try sends a late write error to Discard, before Commit can replace
        // the old file.
        archive.Flush();
    } catch (const std::exception&) {
        stream.Discard();
        return kDspCannotOpen;
    }
    return stream.Commit() ? 0 : kDspCannotOpen;
}

int CDispersionModel::ReadDspFile(const std::string& path) {
    CFileStream file;
    if (!file.Open(path, CFileStream::Mode::Read)) return kDspCannotOpen;
    CArchive archive(file, CArchive::load);
    // Starting from a copy of this object lets fields that the archive does not hold, such as the
    // Sellmeier coefficients, keep their values. The copy is assigned back only after the last
    // value is read, so a truncated file changes nothing.
    CDispersionModel read(*this);
    try {
        char magic[3] = {};
        archive.Read(magic, sizeof magic);
        // A wrong tag is reported here, while the other failures are left to the caller;
        // CTaylorDispersionSetup::Load shows its own message for them.
        if (std::memcmp(magic, kDspMagic, sizeof magic) != 0) {
            Ui().MessageBox("Not a valid dispersion file ...", "Lumivo", kMbOk);
            return kDspNotDispersion;
        }
        for (double& b : read.beta) archive >> b;
        archive >> read.omega_c >> read.lambda_min >> read.lambda_max;
        read.type = archive.ReadInt32();
        archive >> read.air_hole_diameter >> read.pitch >> read.reserved_value;
        read.reserved_flag = archive.ReadInt32();
        for (double& r : read.reserved_values) archive >> r;
        // The two copies of the last reserved value: the last one read wins.
        archive >> read.reserved_values.back() >> read.reserved_values.back();
    } catch (const CArchiveException&) {
        return kDspTruncated;
    }
    *this = read;
    return 0;
}

// Builds the whole document in memory before the file is opened. The Taylor block has to come
// first, because ReadDispXml looks only at the first dispersion element.
int CDispersionModel::WriteDispXml(const std::string& path) const {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("lumivo");
    document.InsertEndChild(root);

    tinyxml2::XMLElement* taylor = root->InsertNewChildElement("dispersion");
    taylor->SetAttribute("type", "Taylor");
    taylor->SetAttribute("use", BoolText(type == kTaylor));
    tinyxml2::XMLElement* coefficients = taylor->InsertNewChildElement("beta_coefficients");
    for (int order = 0; order < kTaylorOrders; ++order) {
        tinyxml2::XMLElement* element = coefficients->InsertNewChildElement("beta");
        element->SetAttribute("derivative", order);
        element->SetText(FormatC("%.17g", beta[order]).c_str());
    }

    tinyxml2::XMLElement* sellmeier = root->InsertNewChildElement("dispersion");
    sellmeier->SetAttribute("type", "Sellmeier");
    sellmeier->SetAttribute("use", BoolText(type == kSellmeier));
    tinyxml2::XMLElement* glass = sellmeier->InsertNewChildElement("sellmeier_coefficients");
    AppendNumber(glass, "sellmeier_A", sellmeier_a);
    AppendNumber(glass, "sellmeier_B1", sellmeier_b[0]);
    AppendNumber(glass, "sellmeier_B2", sellmeier_b[1]);
    AppendNumber(glass, "sellmeier_B3", sellmeier_b[2]);
    AppendNumber(glass, "sellmeier_C1", sellmeier_c[0]);
    AppendNumber(glass, "sellmeier_C2", sellmeier_c[1]);
    AppendNumber(glass, "sellmeier_C3", sellmeier_c[2]);

    // This block carries only its type and use; the hole diameter and the pitch are stored in the
    // archive.
    tinyxml2::XMLElement* pcf = root->InsertNewChildElement("dispersion");
    pcf->SetAttribute("type", "PCF");
    pcf->SetAttribute("use", BoolText(type == kPhotonicCrystalFiber));

    CReplacingFileStream stream;
    if (!stream.Open(path)) return tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED;
    const tinyxml2::XMLError printed = document.SaveFile(stream.Handle(), false);
    if (printed != tinyxml2::XML_SUCCESS) {
        stream.Discard();
        return printed;
    }
    return stream.Commit() ? 0 : tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED;
}

// Each non-zero result is returned before the first write to type or beta, so a failed read leaves
// the model as it was. On success the file's coefficients are laid over the present ones, and
// givenOrders tells which orders it held.
int CDispersionModel::ReadDispXml(const std::string& path, std::array<bool, kTaylorOrders>* givenOrders) {
    if (givenOrders) givenOrders->fill(false);
    // The same bound and the same care as every XML file of the program (CXmlArchive::LoadFile).
    std::FILE* file = OpenRegularFile(path, false, CXmlArchive::kMaxFileBytes);
    // errno is read at once, before another call can change it, to tell a missing file from one
    // that cannot be opened.
    if (!file)
        return errno == ENOENT ? tinyxml2::XML_ERROR_FILE_NOT_FOUND
                               : tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED;
    // Runs before the parser sees the file. LoadFile returns to the start of the stream by itself
    // but does not close it, so each way out from here needs its own fclose.
    if (!CXmlRecordFile::AttributesWithinBound(fileno(file))) {
        std::fclose(file);
        return tinyxml2::XML_ERROR_PARSING_ATTRIBUTE;
    }
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLError loaded = document.LoadFile(file);
    std::fclose(file);
    if (loaded != tinyxml2::XML_SUCCESS) return loaded;

    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::strcmp(root->Name(), "lumivo") != 0) return kXmlNotLumivo;
    const tinyxml2::XMLElement* dispersion = root->FirstChildElement("dispersion");
    if (!dispersion) return kXmlNoDispersion;
    const char* kind = dispersion->Attribute("type");
    const char* use = dispersion->Attribute("use");
    if (!kind || !use) return kXmlNoTypeOrUse;

    // Only the Taylor block is read; the Sellmeier and photonic-crystal-fibre blocks are informative.
    if (std::strcmp(kind, "Taylor") != 0) return 0;
    // Any other value of use leaves the type as it was; the coefficients are read in either case.
    if (std::strcmp(use, "true") == 0) type = kTaylor;
    const tinyxml2::XMLElement* coefficients = dispersion->FirstChildElement("beta_coefficients");
    for (const tinyxml2::XMLElement* element = coefficients ? coefficients->FirstChildElement("beta") : nullptr;
         element; element = element->NextSiblingElement("beta")) {
        int order = -1;
        const char* text = element->GetText();
        if (!text || element->QueryIntAttribute("derivative", &order) != tinyxml2::XML_SUCCESS) continue;
        // Keeps an order outside the expansion from indexing past the beta array. When an order
        // appears twice, the later element wins.
        if (order < 0 || order >= kTaylorOrders) continue;
        beta[order] = ParseDoubleC(text);
        if (givenOrders) (*givenOrders)[order] = true;
    }
    return 0;
}

}  // namespace lumivo
