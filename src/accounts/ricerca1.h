#pragma once
// ricerca1: the lookup list of every kind of the chart.

#include "accounts/LookupList.h"

class ricerca1 : public LookupList {
    Q_OBJECT
public:
    explicit ricerca1(QWidget* parent = nullptr);
};
