// The program lumivo.
#include "CLumivoApp.h"

wxIMPLEMENT_APP_NO_MAIN(lumivo::CLumivoApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
