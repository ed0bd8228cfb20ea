#pragma once
// Loading and saving the parameter set of one element: the XML parameter file (".ppfx" and any other
// extension) or the archive parameter file (".ppf", extension compared case-sensitively).

#include <string>

namespace lumivo {

class CNLSEParameter;
class IFormulaEvaluator;

// Loads the file at path into target and attaches parser (may be null) after the read. True when the
// file was read. False when it cannot be opened (target untouched), or when it does not load: a
// broken or unreadable file, an XML file of another root, an archive file with a refused or unknown
// tag; target then holds its previous contents again, without parser and loop-mirror sub-elements.
// With keepPulseCreation a successful load keeps target's pulse-creation settings and the
// expressions of rows 84 to 97. Shows no message of its own, except the archive reader's for a
// format too old; may run on the propagation worker. Read and file errors never leave as exceptions.
bool LoadParameterFile(const std::string& path, CNLSEParameter* target, IFormulaEvaluator* parser,
                       bool keepPulseCreation);

// Writes set to path in the form its extension names (as LoadParameterFile reads it). The file at
// path is replaced only once the new one is complete; false when it could not be written.
bool SaveParameterFile(const std::string& path, const CNLSEParameter& set);

}  // namespace lumivo
