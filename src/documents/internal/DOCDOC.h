#pragma once
// DOCDOC: the till; the articles of one sale or internal unloading entered
// line by line, registered as the next internal document and printed.

#include "documents/internal/TillWindow.h"

class DOCDOC : public TillWindow {
    Q_OBJECT
public:
    explicit DOCDOC(QWidget* parent = nullptr);
};
