// DOCDOC: the till.
#include "documents/internal/DOCDOC.h"

// Only names the window and selects the Till layout; all of its behaviour comes from TillWindow.
DOCDOC::DOCDOC(QWidget* parent)
    : TillWindow({"DOCDOC", QStringLiteral("Documento scarico interno/corrispettivo ric.fiscale"),
                  documents::TillLayout::Till},
                 parent) {}

TAVRO_REGISTER_WINDOW(DOCDOC)
