#pragma once
// Payments and collections against deadlines: a party's open deadlines as
// the payments window lists them, the checks of a payment, and its
// registration, where the deadlines are marked paid, the bank or cash
// movement written and the account's balance changed, all together or
// nothing at all.

#include "deadlines/Deadlines.h"
#include "deadlines/ManualDeadline.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace deadlines {

struct OpenDeadline {
    QString key;
    DeadlineRecord record;
};

// The open deadlines of party `partyCode` of `side`, in due-date order
// (deadlines of one due date in the order they were written), read along
// the party's own index.  `status` (when given) gets 0, or the status of a
// failed open or read (reported).
std::vector<OpenDeadline> OpenDeadlinesOf(Side side, const QString& partyCode, qint16* status = nullptr);

// One line of the payments list: invoice number (16 characters), invoice
// date, amount, due date, and the deadline's key at the end.
QString OpenDeadlineLine(Side side, const OpenDeadline& d);
// The key a list line ends with.
inline QString DeadlineKeyOfLine(const QString& line) { return line.right(8); }
// The description proposed when `line` is ticked.
QString PaymentDescription(Side side, const QString& line, const QString& partyName);

// A payment as the window's fields give it.
struct PaymentEntry {
    QString amount;            // "Importo pagato:" as shown
    QString selectedTotal;     // "Totale importi selezionati:" as shown
    QString paymentDate;       // "Data pagamento:" as shown
    bool throughBank = false;  // "Conto corrente" rather than "Contanti"
    QString accountText;       // the text of the bank account choice
};
// The field a refused payment sends the operator back to.
enum class PaymentField { None, Amount, SelectedTotal, PaymentDate, Account };

// An account the bank account choice offers.
struct AccountChoice {
    QString code;
    QString name;
};
// A payment that passed the checks.
struct CheckedPayment {
    double amount = 0;         // paid or collected
    double selectedTotal = 0;  // of the ticked deadlines, or as typed over
    QString paymentDate;       // "dd/mm/yyyy"
    QString accountCode;       // "99999" for the cash
};

// The checks of "&Registra", in order; the first that fails has beeped and
// shown its message and answers its field.  A negative amount is refused
// with "Importo negativo", a zero amount with a beep; with "Conto corrente"
// the text of the choice must name one of `accounts`; the payment date, an
// empty mask becoming today, is checked again.
PaymentField CheckPayment(const PaymentEntry& entry, const std::vector<AccountChoice>& accounts, CheckedPayment& out);

struct Payment {
    Side side = Side::Customers;
    QStringList deadlineKeys;  // the ticked deadlines, in list order
    QString paymentDate;       // "dd/mm/yyyy"
    double amount = 0;         // collected from customers, paid to suppliers
    QString description;
    QString accountCode;       // "99999" for the cash
};

// Registers `payment`: one movement of the account (incoming for customers,
// outgoing for suppliers, marked as paying deadlines) under the next number
// of "mcc", the account's balance changed by it, and every ticked deadline
// marked with the payment date and the movement's key.  One operation: a
// failure anywhere is reported and leaves nothing written; so does a ticked
// deadline found paid meanwhile (told to the operator, status Aborted).
// Answers the status; `movementKey` gets the movement's key.
qint16 RegisterPayment(const Payment& payment, QString& movementKey);

// The difference between the ticked total and the amount paid, in the
// four-decimal arithmetic of currency amounts.
double ResidualAmount(double tickedTotal, double paid);
// "Registrare la differenza di … come nuova scadenza ?"
QString ResidualQuestion(double residual);
// What the new deadline of the residual starts from: the party, the amount,
// and with exactly one deadline ticked its invoice and due date.
ResidualDeadline ResidualOf(Side side, const QString& partyName, const QStringList& tickedKeys, double residual);

}  // namespace deadlines
