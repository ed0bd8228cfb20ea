#pragma once
// The document lives above this library. Dialogs hold it as an opaque pointer and reach the one
// thing they need of it, its current field (which parameter rows use for the centre wavelength),
// through an accessor that the application installs at start-up.

namespace lumivo {

class CDataArrayComplex;
class CLumivoDoc;

using CurrentFieldAccessor = const CDataArrayComplex* (*)(CLumivoDoc* doc);

// Installs the accessor; null removes it.
void SetCurrentFieldAccessor(CurrentFieldAccessor accessor);
// The document's current field; null for a null document or while no accessor is installed.
const CDataArrayComplex* CurrentFieldOf(CLumivoDoc* doc);

// The document's second field while it is in use (its use-second-field flag is set), else null.
void SetSecondFieldAccessor(CurrentFieldAccessor accessor);
const CDataArrayComplex* SecondFieldOf(CLumivoDoc* doc);

}  // namespace lumivo
