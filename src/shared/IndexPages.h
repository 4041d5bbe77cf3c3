#pragma once
// A walk along one index of an archive read a page at a time, the archive
// open only while a page is read.  Between pages the walk keeps the index
// value it reached and the records of that value it read, and goes on after
// them; a record rewritten or deleted meanwhile never makes it stop, skip or
// repeat a record.
// The list windows read their rows through it, so the first rows cost one
// page however many the archive holds.

#include "shared/Table.h"

#include <QSet>
#include <QString>
#include <functional>

template <class R> class IndexPages {
public:
    // `fromKey`: where the walk starts along the index (empty: the first).
    IndexPages(const char* code, int openPosition, int keyField, QString fromKey = QString())
        : code_(code), openPosition_(openPosition), keyField_(keyField), fromKey_(std::move(fromKey)) {}

    // Hands each further record (with its primary key) to `take`, until
    // `take` has accepted `count` of them or the index ends; answers how
    // many it accepted.  At the end (or when the archive cannot be opened)
    // every later call answers 0.
    int page(int count, const std::function<bool(const R&, const QString&)>& take) {
        if (ended_ || count <= 0) return 0;
        Table<R> t(code_);
        if (t.open(openPosition_) != vmx::Ok) {
            ended_ = true;
            return 0;
        }
        R r;
        QString found, primary;
        qint16 st = start(t, r, found, primary);
        int accepted = 0;
        for (; st == vmx::Ok; st = get(t, vmx::Next, QString(), r, found, primary)) {
            if (!started_ || found != lastValue_) readAtValue_.clear();
            lastValue_ = found;
            readAtValue_.insert(primary);
            started_ = true;
            if (take(r, primary) && ++accepted == count) return accepted;
        }
        ended_ = true;
        return accepted;
    }
    bool ended() const { return ended_; }

private:
    qint16 get(Table<R>& t, int mode, const QString& key, R& r, QString& found, QString& primary) {
        return vmx::VmxGet(t.handle(), keyField_, mode, key, found, primary, r);
    }
    // The first record of this page: at the start, the first from the key;
    // later, the one after the record the last page ended on.
    qint16 start(Table<R>& t, R& r, QString& found, QString& primary) {
        if (!started_) {
            if (fromKey_.isEmpty()) {
                const qint16 st = vmx::VmxBOF(t.handle(), keyField_);
                return st == vmx::Ok ? get(t, vmx::Next, QString(), r, found, primary) : st;
            }
            const qint16 st = get(t, vmx::Find, fromKey_, r, found, primary);
            return st == vmx::Ok ? st : get(t, vmx::Next, QString(), r, found, primary);
        }
        qint16 st = get(t, vmx::Find, lastValue_, r, found, primary);
        if (st != vmx::Ok) return get(t, vmx::Next, QString(), r, found, primary);
        // Among the records of the value reached (in the order they were
        // added), the first not read yet; else the first of a greater value.
        while (st == vmx::Ok && found == lastValue_ && readAtValue_.contains(primary))
            st = get(t, vmx::Next, QString(), r, found, primary);
        return st;
    }

    const char* code_;
    int openPosition_;
    int keyField_;
    QString fromKey_;
    bool started_ = false;
    bool ended_ = false;
    QString lastValue_;
    QSet<QString> readAtValue_;  // the primary keys read of the records of that value
};
