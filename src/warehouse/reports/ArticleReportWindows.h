#pragma once
// What the article report windows share: the three filter fields
// "Categoria:", "Campo libero 1:" and "Campo libero 2:".

#include "warehouse/reports/ArticleReports.h"

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace wreports {

struct FilterFields {
    QLabel *Label2, *Label3, *Label4;
    QLineEdit *text2, *text3, *text4;
    ArticleFilter filter() const;
};

// The three labelled fields on `window`, one under the other from `top` (twips).
FilterFields AddFilterFields(QWidget* window, int top);

}  // namespace wreports
