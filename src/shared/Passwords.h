#pragma once
// Company passwords as the company register keeps them: a salted, slow hash
// (PBKDF2 with HMAC-SHA-256), never the password itself nor anything that
// can be turned back into it.  The stored value carries its own iteration
// count and salt, so the count can be raised later without invalidating the
// passwords already stored:
//     "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>"
// An empty stored value means the company has no password.
//
// Leading and trailing blanks are not part of a password: both routines
// trim what they are given, so "  segreto " and "segreto" are the same
// password.  Upper and lower case differ.

#include <QByteArray>
#include <QString>

// The longest password the entry fields accept.
constexpr int CompanyPasswordMaxLength = 15;

// The value to store for `plain`; the empty text when `plain` is empty or
// only blanks (the password is removed).  Every call draws a new salt.
QString HashCompanyPassword(const QString& plain);

// Whether `typed` is the password stored as `stored`.  With no password
// stored, only an empty entry matches.  A stored value that is not of the
// form above matches nothing.
bool VerifyCompanyPassword(const QString& typed, const QString& stored);

// PBKDF2-HMAC-SHA-256 of `password` and `salt`, `length` bytes.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// The outcome of the last company password window: true once the right
// password was typed, false while it is showing and after it ended the
// program.  Callers that go on after the window closes read it.
bool CompanyPasswordAccepted();
void SetCompanyPasswordAccepted(bool accepted);
