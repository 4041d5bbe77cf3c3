/*
 * Holds the fixed tables of the four sources and four targets of the follow-up window, looked up
 * by option index, and decides from a chain record's slot numbers whether a source has already
 * been followed or a target already issued. A chain is read from its table either by a number
 * within a slot or by its internal key, and then its party is read by account code. The rule
 * functions and TransportFromChain work only on the DocumentRecord that such a read returns, so a
 * caller reads the chain first.
 */
#include "documents/issue/FollowUp.h"

#include "shared/Dates.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/archive/Records.h"

namespace documents {

namespace {

// True as soon as any of the listed slots holds a number; an empty list gives false.
bool holds(const DocumentRecord& chain, std::initializer_list<int> which) {
    for (int s : which)
        if (!chain.slotNumber[s].isEmpty()) return true;
    return false;
}

}  // namespace

// Built once on the first call and returned by reference, so the pointers that the lookups hand
// out stay valid. An offer or an order confirmation may be followed by target 4 or 6, a DDT only
// by 5, and a supplier order only by 7.
const std::array<FollowUpSource, 4>& FollowUpSources() {
    static const std::array<FollowUpSource, 4> sources{{
        {1, QStringLiteral("Offerta (preventivo)"), kOfferSlot, QStringLiteral("Cliente"), {4, 6}},
        {2, QStringLiteral("Conferma ordine"), kOrderConfirmationSlot, QStringLiteral("Cliente"), {4, 6}},
        {5, QStringLiteral("DDT (bolla vendita)"), kDdtSlot, QStringLiteral("Cliente"), {5}},
        {6, QStringLiteral("Ordine fornitore"), kSupplierOrderSlot, QStringLiteral("Fornitore"), {7}},
    }};
    return sources;
}

// A linear search over the four entries; any option other than 1, 2, 5 or 6 gives nullptr.
const FollowUpSource* FollowUpSourceByOption(int option) {
    for (const FollowUpSource& s : FollowUpSources())
        if (s.option == option) return &s;
    return nullptr;
}

const std::array<FollowUpTarget, 4>& FollowUpTargets() {
    static const std::array<FollowUpTarget, 4> targets{{
        {FollowUp::Ddt, 4, QStringLiteral("DDT (bolla vendita)"), kDdtSlot, QStringLiteral("bv")},
        {FollowUp::DeferredInvoice, 5, QStringLiteral("Fattura differita"), kInvoiceSlot, QStringLiteral("fv")},
        {FollowUp::AccompanyingInvoice, 6, QStringLiteral("Fattura accompagn."), kInvoiceSlot, QStringLiteral("fa")},
        {FollowUp::GoodsReceived, 7, QStringLiteral("Bolla carico"), kGoodsReceivedSlot, QStringLiteral("bc")},
    }};
    return targets;
}

// The same search over the targets; any option outside 4 to 7 gives nullptr.
const FollowUpTarget* FollowUpTargetByOption(int option) {
    for (const FollowUpTarget& t : FollowUpTargets())
        if (t.option == option) return &t;
    return nullptr;
}

// Example: an order confirmation whose chain has only slot 3 filled passes when read by number,
// since only slots 4 and 6 count, but is refused when read by key. An offer read by key is never
// refused, and any other slot is never refused.
bool SourceFollowed(int sourceSlot, const DocumentRecord& chain, bool byKey) {
    switch (sourceSlot) {
    case kOfferSlot: return !byKey && holds(chain, {2, 4, 6});
    case kOrderConfirmationSlot: return byKey ? holds(chain, {3, 4, 6}) : holds(chain, {4, 6});
    case kDdtSlot: return holds(chain, {6});
    case kSupplierOrderSlot: return holds(chain, {11});
    default: return false;
    }
}

// The closing true is reached only by a kind outside the four cases, so such a target counts as
// issued and is refused.
bool TargetIssued(const FollowUpTarget& target, const DocumentRecord& chain) {
    switch (target.kind) {
    case FollowUp::Ddt: return holds(chain, {4, 6});
    case FollowUp::DeferredInvoice:
    case FollowUp::AccompanyingInvoice: return holds(chain, {6});
    case FollowUp::GoodsReceived: return holds(chain, {11});
    }
    return true;
}

// Each bucket is converted to fixed point before it is added, so rounding happens per bucket
// rather than on a sum of doubles.
FixedPointAmount ChainTaxable(const DocumentRecord& chain) {
    FixedPointAmount sum;
    for (double t : chain.bucketTaxable) sum += FixedPointAmount::fromDouble(t);
    return sum;
}

// A failed open returns its status with an empty key. The number is looked up as its five-digit
// key in the given slot, and on a failed find the key is cleared so that no partial key is left
// behind.
LoadedSource ReadSourceDocument(int slot, qint32 number) {
    LoadedSource out;
    Table<DocumentRecord> xx("xx");
    out.status = xx.open(37);
    if (out.status != vmx::Ok) return out;
    out.status = xx.find(FiveDigits(number), out.chain, slot, &out.key);
    if (out.status != vmx::Ok) out.key.clear();
    return out;
}

LoadedSource ReadSourceDocumentByKey(const QString& key) {
    LoadedSource out;
    Table<DocumentRecord> xx("xx");
    out.status = xx.open(37);
    if (out.status != vmx::Ok) return out;
    // The same open and clearing on failure as the read by number, but the lookup goes by the key
    // itself.
    out.status = xx.find(key, out.chain, 0, &out.key);
    if (out.status != vmx::Ok) out.key.clear();
    return out;
}

// An empty party code gives false with no read; otherwise the read by code through the shared
// handle must report Ok.
bool ReadChainParty(const DocumentRecord& chain, AccountRecord& out) {
    if (chain.partyCode.isEmpty()) return false;
    QString found, primary;
    return vmx::VmxGet(G.pc.handle, 0, vmx::Find, chain.partyCode, found, primary, out) == vmx::Ok;
}

void TransportFromChain(const DocumentRecord& chain, TransportData& shown, QString& noteLine) {
    // Out-of-range values, 0 included, keep the option the window already shows.
    if (chain.transportBy >= 1 && chain.transportBy <= 3) shown.transportBy = chain.transportBy;
    if (chain.carriageTerms >= 1 && chain.carriageTerms <= 2) shown.carriageTerms = chain.carriageTerms;
    const auto take = [](QString& to, const QString& from) {
        if (!from.isEmpty()) to = from;
    };
    take(shown.carrierName, chain.carrierName);
    take(shown.carrierAddress, chain.carrierAddress);
    take(shown.goodsAppearance, chain.goodsAppearance);
    take(shown.reason, chain.transportReason);
    if (!chain.transportDate.isEmpty()) shown.date = KeyToDate(chain.transportDate);
    take(shown.time, chain.transportTime);
    take(noteLine, chain.noteLine);
    // Unlike the texts, these are copied even when zero, so they overwrite whatever the window
    // showed.
    shown.packageCount = chain.packageCount;
    shown.netWeight = chain.netWeight;
    shown.grossWeight = chain.grossWeight;
}

}  // namespace documents
