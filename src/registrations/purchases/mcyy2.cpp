// mcyy2: revises or removes one registration of an amount outside VAT.
#include "registrations/purchases/mcyy2.h"

#include "shared/State.h"
#include "shared/archive/Vmx.h"

using namespace registrations;
using namespace registrations::purchases;

mcyy2::mcyy2(QWidget* parent)
    : OutOfVatWindow<QDialog>({.name = "mcyy2",
                               .title = QStringLiteral("Revisione importi non soggetti a registrazione iva"),
                               .twipsSize = {7560, 3120},
                               .placement = windows::Placement::Screen,
                               .unloadOnClose = true},
                              false, QStringLiteral("&Elimina"), parent),
      loadedRegister_(OutOfVatRegisterOf(G.CurrentKey)), number_(G.LookupSearchText) {
    chooseRegister(loadedRegister_);
    // A number the register does not hold opens empty; "&Registra" then
    // writes what is typed as a new registration.
    const LoadedOutOfVat loaded = LoadOutOfVat(loadedRegister_, number_);
    if (loaded.found) showEntry(loaded.entry);
}

// The old line goes and the new one (perhaps in another register) comes in
// one operation; then the window closes.
void mcyy2::registerEntry() {
    if (!fieldsPass()) return;
    OutOfVatEntry e = entry();
    if (posted(ReplaceOutOfVat(loadedRegister_, number_, e, AskRegisterWithoutAccount), e)) closeWindow();
}

// "&Elimina": the line goes without a question.
void mcyy2::secondButton() {
    if (RemoveOutOfVat(loadedRegister_, number_) == vmx::Ok) closeWindow();
}

TAVRO_REGISTER_WINDOW(mcyy2)
