#pragma once
// ricercam: the articles in description order around the text of an article
// field; the code of the row chosen goes back to the field.

#include "accounts/LookupList.h"

class QLabel;

class ricercam : public LookupList {
    Q_OBJECT
public:
    explicit ricercam(QWidget* parent = nullptr);
    QLabel* Label1;  // the heading over the list's columns
};
