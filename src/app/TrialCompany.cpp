/*
 * Fits out a freshly created trial company. The revenue account's name is read from the installed
 * parameters record, then a summary account and the revenue account under it are numbered into the
 * company's chart. After that the standard layouts are installed and assigned to the company's
 * archives. The layout step runs even when the account step failed, and the result only tells
 * whether every step succeeded.
 */
#include "app/TrialCompany.h"

#include "accounts/Accounts.h"
#include "layouts/StandardLayouts.h"
#include "layouts/Type1Store.h"
#include "shared/Errors.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/CounterRecord.h"
#include "shared/records/ParametersRecord.h"

namespace app {

namespace {

// The name of the revenue account as the installed parameters give it.
QString InstalledRevenueAccountName() {
    Table<ParametersRecord> param("param");
    ParametersRecord p;
    // When the parameters cannot be opened, or lack record "1", the name is empty and no revenue
    // account is added.
    if (ReportStatus(param.open(), OpOpen, 22, 109) != vmx::Ok) return {};
    if (param.find(QStringLiteral("1"), p) != vmx::Ok) return {};
    return p.revenueAccountName.trimmed();
}

bool AddRevenueAccount(const ArchivePaths& paths, const QString& name) {
    Table<AccountRecord> chart("pc", paths);
    Table<CounterRecord> counters("pr", paths);
    // Both tables must open: AddNumberedAccount takes the counters and the chart together and
    // hands back the new account's code.
    if (chart.open(1305) != vmx::Ok || counters.open(1302) != vmx::Ok) return false;
    AccountRecord summary;
    summary.accountName = QString::fromLatin1(kTrialRevenueSummaryName);
    summary.accountKind = QLatin1String(accounts::kSummaryKind);
    summary.accountNature = QLatin1String(accounts::kRevenuesNature);
    QString summaryCode, accountCode;
    if (accounts::AddNumberedAccount(counters.handle(), chart.handle(), summary, {189, 190, 194, 195}, summaryCode) !=
        vmx::Ok)
        return false;
    AccountRecord account;
    account.accountName = name;
    account.accountKind = QLatin1String(accounts::kAccountKind);
    account.accountNature = summary.accountNature;
    // The revenue account stands under the summary just added, through the code that call
    // returned, and takes the summary's nature.
    account.groupCode = summaryCode;
    return accounts::AddNumberedAccount(counters.handle(), chart.handle(), account, {189, 190, 194, 195},
                                        accountCode) == vmx::Ok;
}

}  // namespace

bool FitOutTrialCompany(const QString& year, const QString& code) {
    const ArchivePaths paths{G.DataPath, code, year};
    bool ok = true;
    const QString revenue = InstalledRevenueAccountName();
    // An empty name skips the account without counting as a failure.
    if (!revenue.isEmpty() && !AddRevenueAccount(paths, revenue)) ok = false;
    if (!layouts::InstallStandardLayouts()) ok = false;
    else if (!layouts::WriteLayoutAssignment(layouts::StandardLayoutAssignment(), paths)) ok = false;
    return ok;
}

}  // namespace app
