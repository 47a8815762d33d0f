#include "TemplateTabOrder.h"

#include <QWidget>

#include <string_view>
#include <vector>

namespace atlext {
namespace {

constexpr std::string_view kOpen = "<tabstops>";
constexpr std::string_view kClose = "</tabstops>";
constexpr std::string_view kStopOpen = "<tabstop>";
constexpr std::string_view kStopClose = "</tabstop>";

// A control and the widgets inside it, in their present chain order.
std::vector<QWidget*> ChainPart(QWidget* window, QWidget* control) {
    std::vector<QWidget*> part;
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (widget == control || control->isAncestorOf(widget)) {
            part.push_back(widget);
        }
    }
    return part;
}

// Qt moves a widget that hands its focus to a child together with everything up to that
// child in the chain, and leaves a widget that takes no focus where it is; Tab still stops
// at a widget with a focus proxy wherever it sits. So the widgets are moved one at a time
// with proxies and policies set aside, each container right before what it holds.
void Chain(const std::vector<QWidget*>& order) {
    struct Saved {
        QWidget* proxy;
        Qt::FocusPolicy policy;
    };
    std::vector<Saved> saved;
    for (QWidget* widget : order) {
        saved.push_back({widget->focusProxy(), widget->focusPolicy()});
        widget->setFocusProxy(nullptr);
    }
    for (QWidget* widget : order) {
        widget->setFocusPolicy(Qt::TabFocus);
    }
    for (size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        order[i]->setFocusPolicy(saved[i].policy);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        order[i]->setFocusProxy(saved[i].proxy);
    }
}

} // namespace

QStringList TakeTabOrder(std::string& uiBytes) {
    QStringList names;
    const size_t open = uiBytes.find(kOpen);
    if (open == std::string::npos) {
        return names;
    }
    const size_t close = uiBytes.find(kClose, open);
    if (close == std::string::npos) {
        return names;
    }
    size_t at = open + kOpen.size();
    for (;;) {
        const size_t start = uiBytes.find(kStopOpen, at);
        if (start == std::string::npos || start > close) {
            break;
        }
        const size_t nameStart = start + kStopOpen.size();
        const size_t end = uiBytes.find(kStopClose, nameStart);
        if (end == std::string::npos || end > close) {
            break;
        }
        names.append(
            QString::fromUtf8(uiBytes.data() + nameStart, static_cast<qsizetype>(end - nameStart))
                .trimmed());
        at = end + kStopClose.size();
    }
    uiBytes.erase(open, close + kClose.size() - open);
    return names;
}

void ApplyTabOrder(QWidget* window, const QStringList& names) {
    std::vector<QWidget*> order;
    for (const QString& name : names) {
        if (QWidget* control = window->findChild<QWidget*>(name)) {
            const std::vector<QWidget*> part = ChainPart(window, control);
            order.insert(order.end(), part.begin(), part.end());
        }
    }
    Chain(order);
}

} // namespace atlext
