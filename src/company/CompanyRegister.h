#pragma once
// The company register `dataz`: 380 slots, one per two-letter company code,
// each free or holding one company.  Walks by code and by name, the lookups the
// company windows share, and the rebuild that writes every slot afresh.

#include "shared/records/CompanyRecord.h"

#include <QString>
#include <QStringList>

namespace company {

constexpr int kSlotCount = 380;
// The two companies a fresh register holds, in slots AB and AC.
constexpr const char* kTrialCompanyName = "Azienda di prova";
constexpr const char* kSecondTrialCompanyName = "Azienda AAAAAAAAA";

// The 380 codes in code order: AB, AC, … AZ, BB, … ZZ.
const QStringList& CompanySlotCodes();
// The n-th code, counting from 1 (empty outside 1 … 380).
QString SlotCode(int n);

// Writes the 380 slots of a fresh register into the archive `name` (created
// when missing) through a handle of its own.  Returns the first status other
// than 0 of the open, the stores and the final close, so that a register
// left without its slots is never taken as written.  `created` tells whether
// this call made the archive.
qint16 WriteFreshRegister(const QString& name, bool* created = nullptr);

// The rebuild of the register: closes the register held open since the start,
// writes every slot afresh and leaves the register closed.
void RebuildCompanyRegister();

// First start: when the data directory has no register, creates it with the
// content of the rebuild.  A register that exists is never touched; the
// status of the probe stays in IsamStatus.  True when this call made it.
bool EnsureCompanyRegister();

// Reads the register by name into `record` (never into the shared buffers) on
// the open register handle; returns the status and the slot's code.
qint16 FindCompanyByName(const QString& name, QString& code, CompanyRecord& record);
// Reads one slot by code into `record`; returns the status.
qint16 FindCompanyByCode(const QString& code, CompanyRecord& record);

// The names of the register in name order (free slots have no name in the
// index and are not listed).  The walk ends at the first status other than 0.
QStringList CompanyNames();

}  // namespace company
