#pragma once
// REVDOCDOC: a till document called up by its number, its lines, date,
// payment kind and note line changed, and registered again in its place.

#include "documents/internal/TillWindow.h"

class REVDOCDOC : public TillWindow {
    Q_OBJECT
public:
    explicit REVDOCDOC(QWidget* parent = nullptr);
};
