// The lines of the stock movement view and of the movement deletion.
#include "warehouse/StockMovementLines.h"

#include "warehouse/WarehouseArchives.h"

#include "shared/Dates.h"
#include "shared/FixedColumns.h"
#include "shared/Numbers.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"

#include <QHash>

namespace warehouse {

namespace {

// The index passed to find and next, so the walk follows movement dates.
constexpr int kDateIndex = 2;

// Built once: the seven fields a line needs, so each read fills no more.
const vmx::FieldSet<StockMovementRecord>& shownFields() {
    static const vmx::FieldSet<StockMovementRecord> fields{
        &StockMovementRecord::movementType, &StockMovementRecord::movementDate, &StockMovementRecord::documentNumber,
        &StockMovementRecord::articleCode,  &StockMovementRecord::quantity,     &StockMovementRecord::value,
        &StockMovementRecord::partyCode};
    return fields;
}

// The names of the parties met, read once each.
class PartyNames {
public:
    // A failed open leaves open_ false and every name empty.
    PartyNames() : pc_("pc") { open_ = pc_.open() == vmx::Ok; }
    // Names are cached even when empty, so a code with no account is looked up only once.
    QString operator()(const QString& code) {
        if (code.isEmpty() || !open_) return {};
        const auto it = names_.constFind(code);
        if (it != names_.constEnd()) return *it;
        static const vmx::FieldSet<AccountRecord> nameOnly{&AccountRecord::accountName};
        AccountRecord r;
        const QString name = pc_.find(code, r, nameOnly) == vmx::Ok ? r.accountName : QString();
        names_.insert(code, name);
        return name;
    }

private:
    Table<AccountRecord> pc_;
    bool open_ = false;
    QHash<QString, QString> names_;
};

// Column widths 2+1+10+6+1+31+14+2+14+14 give the view's 95 characters inside a 110-wide line.
FixedColumnLine commonColumns(const StockMovementLine& l, const QString& valueMask) {
    const StockMovementRecord& m = l.movement;
    FixedColumnLine line(110);
    line.text(m.movementType, 2).blanks(1).leftValue(KeyToDate(m.movementDate), 10);
    line.value(FormatNumber(Val(m.documentNumber), QStringLiteral("######")), 6).blanks(1);
    line.text(l.partyName, 31).text(m.articleCode, 14).blanks(2);
    line.value(FormatNumber(m.quantity, QStringLiteral("###,###,##0.00")), 14);
    line.value(FormatNumber(m.value, valueMask), 14);
    return line;
}

}  // namespace

std::vector<StockMovementLine> WalkStockMovements(const MovementWalk& walk) {
    std::vector<StockMovementLine> out;
    Table<StockMovementRecord> mm("mm");
    if (mm.open(kMovementsOpenPosition) != vmx::Ok) return out;
    PartyNames names;
    StockMovementLine l;
    // A movement of another type is skipped without looking up its party; only taken movements
    // count toward the limit.
    const auto take = [&] {
        if (!walk.type.isEmpty() && l.movement.movementType != walk.type) return false;
        l.partyName = names(l.movement.partyCode);
        out.push_back(l);
        return true;
    };
    // When no movement bears the date and oneDate is false, the walk still goes on with next.
    const bool bearsTheDate = mm.find(walk.dateKey, l.movement, shownFields(), kDateIndex, &l.key) == vmx::Ok;
    if (bearsTheDate) take();
    else if (walk.oneDate) return out;
    int added = 0;
    // The dated movement taken above is not counted, so with kViewLineLimit a view holds up to
    // 2001 lines; a limit of 0 keeps only the dated one.
    while (walk.limit < 0 || added < walk.limit) {
        if (mm.next(l.movement, shownFields(), &l.key, kDateIndex) != vmx::Ok) break;
        // Relies on date order: the first movement of another date ends a one-date walk.
        if (walk.oneDate && l.movement.movementDate != walk.dateKey) break;
        if (take()) ++added;
    }
    return out;
}

QString MovementViewLine(const StockMovementLine& line) {
    return commonColumns(line, QStringLiteral("##,###,##0.00")).line();
}

// The key is left-aligned in eight columns after six blanks, taking the line to 109 characters.
QString MovementDeletionLine(const StockMovementLine& line) {
    FixedColumnLine l = commonColumns(line, QStringLiteral("###,###,##0.00"));
    l.blanks(6).leftValue(line.key, 8);
    return l.line();
}

}  // namespace warehouse
