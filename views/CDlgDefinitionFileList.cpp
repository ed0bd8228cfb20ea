/*
 * Forwards a file list's loads and saves to two CLumivoDoc member functions chosen at
 * construction, looking up the active document on each call and doing nothing when there is none.
 */
#include "CDlgDefinitionFileList.h"

#include "CLumivoDoc.h"

namespace lumivo {

CDlgDefinitionFileList::CDlgDefinitionFileList(wxWindow* parent, Operation load, Operation save)
    : CDlgGenericFileList(parent), m_load(load), m_save(save) {}

bool CDlgDefinitionFileList::HasDocument() const { return GetActiveDoc() != nullptr; }

void CDlgDefinitionFileList::LoadFile(const std::string& path) {
    if (CLumivoDoc* doc = GetActiveDoc()) (doc->*m_load)(path);
}

void CDlgDefinitionFileList::SaveFile(const std::string& path) {
    if (CLumivoDoc* doc = GetActiveDoc()) (doc->*m_save)(path);
}

}  // namespace lumivo
