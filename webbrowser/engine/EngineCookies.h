#pragma once
// Cookie operations on the engine's cookie store, with a completion each.
//
// The store reports what it takes (cookieAdded) and nothing else, so every operation is
// followed by a marker cookie: once the store reports the marker, it has handled
// everything asked before it. A cookie not reported by then was refused.
#include "TavEngineApi.h"

#include <QByteArray>
#include <QList>
#include <QNetworkCookie>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QWebEngineCookieStore;

class EngineCookies {
public:
    explicit EngineCookies(QWebEngineCookieStore* store);
    // Ends what is pending: as refused, deletions as not done.
    ~EngineCookies();
    EngineCookies(const EngineCookies&) = delete;
    EngineCookies& operator=(const EngineCookies&) = delete;

    void Set(const char16_t* url, const TavEngineCookie* cookie, TavEngineCompletion* done);
    void Delete(const char16_t* url, const char16_t* name, TavEngineCompletion* done);

private:
    struct PendingSet {
        uint64_t id;
        QByteArray name;
        QByteArray value;
        TavEngineCompletion* done;
    };

    void OnAdded(const QNetworkCookie& cookie);
    void OnRemoved(const QNetworkCookie& cookie);
    // Runs `then(true)` once the store has handled what was asked before, or then(false)
    // when the engine stops first.
    void AfterPending(std::function<void(bool reached)> then);
    void FinishSet(uint64_t id, bool success);

    QWebEngineCookieStore* store_;
    QObject receiver_; // context of the store's signals
    std::vector<PendingSet> sets_;
    std::map<QByteArray, std::function<void(bool)>> markers_;
    QList<QNetworkCookie> stored_; // what the store holds, as it reported
    uint64_t next_ = 0;
};

void EngineSetCookie(const char16_t* url, const TavEngineCookie* cookie, TavEngineCompletion* done);
void EngineDeleteCookies(const char16_t* url, const char16_t* name, TavEngineCompletion* done);
