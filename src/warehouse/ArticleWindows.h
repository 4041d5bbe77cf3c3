#pragma once
// The article entry and change windows: the tabs of an article's fields they
// share, with their entry rules.

#include "shared/records/ArticleRecord.h"
#include "warehouse/Articles.h"

#include <QObject>
#include <array>

class AmountField;
class FieldChecks;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace warehouse {

// The fields of an article on the tab control: "Parametri", "Listini",
// "Contabile" (entry only) and "Immagine".  Built on a window once.
struct ArticlePage {
    QTabWidget* TabPro1 = nullptr;
    QLineEdit *text1, *text4, *text2, *text5, *text3, *text12, *text13, *text14, *text7;
    QComboBox* Combo1;
    QCheckBox* Check1;
    std::array<AmountField*, 51> listino{};  // entries 1 to 50
    AmountField *text200 = nullptr, *text201 = nullptr, *text202 = nullptr;  // entry only
    QComboBox* combo250;
    QLabel* Picture1;

    // Makes the controls on `window`, the tab control at `top` twips; the
    // "Contabile" tab with `withStock`.  Every amount field is checked by
    // `checks` when left.
    void build(QWidget* window, int top, bool withStock, FieldChecks* checks);
    // The controls' fields written over `r` (the code as typed); false, after
    // "Importo non valido" and the focus on it, when an amount field holds a
    // text that is no amount.
    bool read(ArticleRecord& r) const;
    // Shows `r` as the change window loads it.
    void show(const ArticleRecord& r);
    // Empties the fields emptied after a registration (not the VAT code,
    // the picture list's choice when `keepPicture`, nor the "Contabile" tab).
    void clear(bool keepPicture);
    // Shows the picture chosen in combo250 (none when there is none).
    void showPicture();
    // After a refused save: the field the refusal is about takes the focus
    // (the code, the barcode, the supplier code); false for the others.
    bool focusRefused(ArticleOutcome o);
};

}  // namespace warehouse
