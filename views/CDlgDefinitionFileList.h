#pragma once
// A recent-file pop-up whose loads and saves are the active document's operations on one kind of
// definition file; an empty path asks for the file with the file dialog ("Select other file").
// Without an active document the list stays unfilled and does nothing.

#include <string>

#include "CDlgGenericFileList.h"

namespace lumivo {

class CLumivoDoc;

class CDlgDefinitionFileList : public CDlgGenericFileList {
public:
    using Operation = void (CLumivoDoc::*)(std::string name);

    CDlgDefinitionFileList(wxWindow* parent, Operation load, Operation save);

protected:
    bool HasDocument() const override;
    void LoadFile(const std::string& path) override;
    void SaveFile(const std::string& path) override;
    void LoadOtherFile() override { LoadFile(std::string()); }
    void SaveOtherFile() override { SaveFile(std::string()); }

private:
    Operation m_load;
    Operation m_save;
};

}  // namespace lumivo
