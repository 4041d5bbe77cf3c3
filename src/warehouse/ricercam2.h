#pragma once
// ricercam2: the articles in code order around the text of an article field;
// the code of the row chosen goes back to the field.

#include "accounts/LookupList.h"

class QLabel;

class ricercam2 : public LookupList {
    Q_OBJECT
public:
    explicit ricercam2(QWidget* parent = nullptr);
    QLabel* Label1;  // the heading over the list's columns
};
