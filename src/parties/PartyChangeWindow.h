#pragma once
// Changing a customer or a supplier: the window VARCLI and varforn configure.

#include "parties/PartyEntryWindow.h"

namespace parties {

class PartyChangeWindow : public windows::Form {
    Q_OBJECT
public:
    QLabel* Label17;
    QLineEdit* text17;  // the party to load
    PartyPage page;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    // Loads the party named in text17 (leaving it, and after F5).
    void LoadParty();
    // "&Registra".
    void SaveParty();
    PartyKind kind() const { return page.kind; }
    // The party on show: its number (empty: none).
    const QString& accountCode() const { return code_; }

protected:
    PartyChangeWindow(const char* name, const QString& title, PartyKind kind, QWidget* parent);
    ~PartyChangeWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void emptyAfterSave();
    QString code_;
    AccountRecord loaded_;
};

}  // namespace parties
