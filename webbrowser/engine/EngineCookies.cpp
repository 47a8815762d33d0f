/*
 * Sets and deletes cookies in a QWebEngineCookieStore, whose calls confirm nothing, and completes
 * each request from the store's add and remove signals. A set is done when a cookie with its name
 * and value is added. Every request also writes a marker cookie after its own work, and the code
 * takes the marker's arrival to mean the store got that far: a set still waiting then fails, and a
 * delete succeeds. stored_ mirrors the store's cookies, so a delete without a name knows which
 * names to remove. Waiting requests fail when the object is destroyed.
 */
#include "EngineCookies.h"

#include <QDateTime>
#include <QSet>
#include <QUrl>
#include <QWebEngineCookieStore>

namespace {

// Marker names are this prefix plus a counter, filed under a host in the .invalid domain.
const QByteArray kMarkerPrefix = "tav-engine-marker-";
const QUrl kMarkerUrl("http://marker.tav-engine.invalid/");

QByteArray Utf8(const TavEngineString& text) {
    return QString::fromUtf16(text.text, static_cast<qsizetype>(text.length)).toUtf8();
}

QString ToQString(const char16_t* text) {
    return QString::fromUtf16(text != nullptr ? text : u"");
}

// Completes the request and drops the reference it took on entry, so each path of Set and Delete
// ends here once.
void Finish(TavEngineCompletion* done, bool success) {
    done->Complete(success);
    done->Release();
}

// Characters that would end the value or start an attribute in the cookie line.
bool FitsCookieLine(const QByteArray& text, bool isName) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes, DEL and ';' are refused everywhere, and '=' only in a name. Bytes of 0x80
        // and above pass, so UTF-8 text is kept.
        if (byte < 0x20 || byte == 0x7F || c == ';' || (isName && c == '=')) {
            return false;
        }
    }
    return true;
}

} // namespace

EngineCookies::EngineCookies(QWebEngineCookieStore* store) : store_(store) {
    QObject::connect(store_, &QWebEngineCookieStore::cookieAdded, &receiver_,
                     [this](const QNetworkCookie& cookie) { OnAdded(cookie); });
    QObject::connect(store_, &QWebEngineCookieStore::cookieRemoved, &receiver_,
                     [this](const QNetworkCookie& cookie) { OnRemoved(cookie); });
}

EngineCookies::~EngineCookies() {
    // Fails every waiting set and calls each marker's continuation with false, so a waiting delete
    // completes as failed.
    for (const PendingSet& set : std::exchange(sets_, {})) {
        Finish(set.done, false);
    }
    for (auto& [name, then] : std::exchange(markers_, {})) {
        then(false);
    }
}

void EngineCookies::Set(const char16_t* url, const TavEngineCookie* cookie,
                        TavEngineCompletion* done) {
    // The reference is taken first, so each early Finish balances it.
    done->AddRef();
    const QByteArray name = Utf8(cookie->name);
    const QByteArray value = Utf8(cookie->value);
    const QByteArray domain = Utf8(cookie->domain);
    const QByteArray path = Utf8(cookie->path);
    time_t expires = 0;
    if (!FitsCookieLine(name, true) || !FitsCookieLine(value, false) ||
        !FitsCookieLine(domain, false) || !FitsCookieLine(path, false) ||
        (cookie->hasExpires && !TavEngineTimeToTimeT(&cookie->expires, &expires))) {
        Finish(done, false);
        return;
    }
    QNetworkCookie line(name, value);
    line.setDomain(QString::fromUtf8(domain));
    line.setPath(QString::fromUtf8(path));
    line.setSecure(cookie->secure);
    line.setHttpOnly(cookie->httpOnly);
    if (cookie->hasExpires) {
        line.setExpirationDate(QDateTime::fromSecsSinceEpoch(expires, Qt::UTC));
    }
    // next_ is shared by set ids and marker names, so each value is used once.
    const uint64_t id = ++next_;
    sets_.push_back(PendingSet{id, name, value, done});
    store_->setCookie(line, QUrl(ToQString(url)));
    // If the marker arrives first, no matching cookie came, and the set fails. The bool is ignored
    // because failure is the outcome either way.
    AfterPending([this, id](bool) { FinishSet(id, false); });
}

void EngineCookies::Delete(const char16_t* url, const char16_t* name, TavEngineCompletion* done) {
    done->AddRef();
    const QString address = ToQString(url);
    // An empty or null address clears the whole store.
    if (address.isEmpty()) {
        store_->deleteAllCookies();
    } else {
        const QUrl target(address);
        // An invalid address fails at once, without queueing a marker.
        if (!target.isValid()) {
            Finish(done, false);
            return;
        }
        QSet<QByteArray> names;
        if (const QString cookieName = ToQString(name); !cookieName.isEmpty()) {
            names.insert(cookieName.toUtf8());
        } else {
            for (const QNetworkCookie& stored : stored_) {
                names.insert(stored.name());
            }
        }
        for (const QByteArray& each : names) {
            store_->deleteCookie(QNetworkCookie(each), target);
        }
    }
    // Reports true when the marker arrives, even if nothing matched, and false only when the
    // object is destroyed first.
    AfterPending([done](bool reached) { Finish(done, reached); });
}

void EngineCookies::OnAdded(const QNetworkCookie& cookie) {
    // A marker is removed from the store again and runs its continuation once. An unknown marker
    // is still removed.
    if (cookie.name().startsWith(kMarkerPrefix)) {
        const auto marker = markers_.find(cookie.name());
        store_->deleteCookie(cookie, kMarkerUrl);
        if (marker != markers_.end()) {
            std::function<void(bool)> then = std::move(marker->second);
            markers_.erase(marker);
            then(true);
        }
        return;
    }
    // The first waiting set with the same name and value completes; domain and path are not
    // compared.
    stored_.append(cookie);
    for (const PendingSet& set : sets_) {
        if (set.name == cookie.name() && set.value == cookie.value()) {
            FinishSet(set.id, true);
            break;
        }
    }
}

void EngineCookies::OnRemoved(const QNetworkCookie& cookie) {
    stored_.removeIf(
        [&](const QNetworkCookie& stored) { return stored.hasSameIdentifier(cookie); });
}

void EngineCookies::AfterPending(std::function<void(bool reached)> then) {
    const QByteArray name = kMarkerPrefix + QByteArray::number(++next_);
    markers_.emplace(name, std::move(then));
    store_->setCookie(QNetworkCookie(name, "1"), kMarkerUrl);
}

// Does nothing when the id is gone, so a set already finished by its cookie ignores its marker's
// later failure call.
void EngineCookies::FinishSet(uint64_t id, bool success) {
    for (auto set = sets_.begin(); set != sets_.end(); ++set) {
        if (set->id == id) {
            TavEngineCompletion* done = set->done;
            sets_.erase(set);
            Finish(done, success);
            return;
        }
    }
}
