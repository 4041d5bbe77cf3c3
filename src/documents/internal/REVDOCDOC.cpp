// REVDOCDOC: the revision of a till document.
#include "documents/internal/REVDOCDOC.h"

REVDOCDOC::REVDOCDOC(QWidget* parent)
    : TillWindow({"REVDOCDOC", QStringLiteral("Revisione documento scarico interno/corrispettivo ric.fiscale"),
                  documents::TillLayout::Revision},
                 parent) {}

TAVRO_REGISTER_WINDOW(REVDOCDOC)
