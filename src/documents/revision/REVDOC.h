#pragma once
// REVDOC: calls up an issued document by its type and number, lets the
// operator change its header, party, rows, discounts, withholding and
// transport data, and registers it again under the same number and key; or
// prints it once registered.  It is the issue window with its own number
// entry, load, "&Registra" and print.

#include "documents/issue/EMDOC.h"
#include "documents/revision/DocumentLookup.h"

class REVDOC : public EMDOC {
    Q_OBJECT
public:
    explicit REVDOC(QWidget* parent = nullptr);

    // The chain loaded for revision and its key; empty before a load and
    // after the registration.
    const documents::StoredDocument& loaded() const { return loaded_; }

protected:
    void activated() override;
    // Entering the number: the type frozen, the window emptied.
    void numberEntered() override;
    // Leaving it: the stored document looked up, judged and shown; nothing
    // is written.
    bool numberLeft() override;
    // "&Registra": the checks, the paid-deadline question, then the reversal
    // and the re-registration in one operation.
    void issue() override;
    // "&Stampa": the document just registered, in its copies.
    void printIssued() override;
    bool changeWindowBySide() const override { return true; }

private:
    bool refuseNumber(const QString& message);
    void showStored();
    void showTransport();
    void registered();

    const documents::LookupType* type_ = nullptr;
    documents::StoredDocument loaded_;
};
