#pragma once
// The customer and supplier windows: the party's page of fields they share,
// and the entry window that RCLIENTE and regforn configure.

#include "parties/PartyEntry.h"

#include "shared/Window.h"

#include <array>

class FieldChecks;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QWidget;

namespace parties {

// The fields of a party on the tab control: "Anagrafica", "Note" and
// "Destinazione merce", with their entry rules.  Built on a window once.
struct PartyPage {
    PartyKind kind;
    QTabWidget* TabPro1 = nullptr;
    QLineEdit *text1, *text2, *text3, *text5, *text6, *text4, *text7, *text9, *text13, *text14, *text30;
    QComboBox* Combo1;
    std::array<QLineEdit*, 3> sconto{};  // customers only
    QCheckBox* Check1 = nullptr;         // customers only
    QComboBox* Combo2;
    QTextEdit* RichTextBox1;
    QPushButton *XPButton203, *XPButton201, *XPButton202, *XPButton204;
    QSpinBox* Spin;
    QLabel* Label30;
    QLineEdit *text21, *text22, *text23;
    // The goods destinations, entries 1 to 30.
    std::array<QString, 31> destinationName{}, destinationAddress{}, destinationCity{};

    // Makes the controls on `window`, the tab control at `top` twips.
    void build(QWidget* window, int top);
    // Fills the payment conditions again, keeping the text shown.
    void refillPaymentTerms();
    // Selects "Rimessa diretta a vista" when the list holds it.
    void selectDefaultPaymentTerm();
    // The controls' fields written over `r`.
    void read(AccountRecord& r) const;
    // Shows `r`.
    void show(const AccountRecord& r);
    // Empties the fields the windows empty after a save (not Check1 nor the
    // destination number).
    void clear();

private:
    void showDestination(int n);
};

// Entering a new party: RCLIENTE and regforn.
class PartyEntryWindow : public windows::Form {
    Q_OBJECT
public:
    PartyPage page;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    // "&Registra".
    void SaveNewParty();
    PartyKind kind() const { return page.kind; }

protected:
    PartyEntryWindow(const char* name, const QString& title, PartyKind kind, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldChecks* checks_;
};

}  // namespace parties
