#include "DialogWindow.h"
#include "DialogState.h"
#include "EditWidgets.h"
#include "HandleRegistry.h"
#include "TavAtlWindows.h"
#include "TemplateTabOrder.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QUiLoader>

namespace atlext {
namespace {

// Creates our dialog window for the template's top level and our notifying edits.
class TemplateLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        QWidget* widget = nullptr;
        if (!parent) {
            widget = new DialogWindow();
        } else if (className == QLatin1String("QLineEdit")) {
            widget = new NotifyingLineEdit(parent);
        } else if (className == QLatin1String("QPlainTextEdit")) {
            widget = new NotifyingPlainTextEdit(parent);
        } else {
            return QUiLoader::createWidget(className, parent, name);
        }
        widget->setObjectName(name);
        return widget;
    }

    // Qt's loader goes on with a layout it could not create (a misspelt class) and then
    // crashes on it: such a layout is made a plain box layout, so the load ends, and the
    // template is refused after it. Checked here, as Qt reads the template, rather than in a
    // pass of its own over the template (about 0.9 M instructions for the accounts list).
    QLayout* createLayout(const QString& className, QObject* parent, const QString& name) override {
        if (QLayout* layout = QUiLoader::createLayout(className, parent, name)) {
            return layout;
        }
        namedUnknownLayout_ = true;
        return QUiLoader::createLayout(QStringLiteral("QVBoxLayout"), parent, name);
    }

    bool namedUnknownLayout() const { return namedUnknownLayout_; }

private:
    bool namedUnknownLayout_ = false;
};

} // namespace

void DialogWindow::reject() {
    if (state) {
        state->Command(IDCANCEL, BN_CLICKED);
    }
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    if (!state) {
        return QDialog::closeEvent(event);
    }
    event->ignore();
    state->Dispatch(WM_CLOSE, 0, 0);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (state && event->key() == Qt::Key_F1) {
        if (event->modifiers() == Qt::ShiftModifier) {
            const HWND control = HandleOf(focusWidget());
            const WindowEntry* entry = FindWindow(control);
            state->Dispatch(RegisterWindowMessageW(HDLGM_CONTEXT_HELP),
                            entry ? static_cast<WPARAM>(entry->controlId) : 0,
                            static_cast<LPARAM>(control));
        } else if (state->owner()->CreateHelpButton()) {
            state->Command(ID_HELP_BUTTON, BN_CLICKED);
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

DialogWindow* LoadDialogTemplate(const std::string& uiBytes) {
    std::string withoutTabOrder = uiBytes;
    const QStringList tabOrder = TakeTabOrder(withoutTabOrder);
    QByteArray bytes(withoutTabOrder.data(), static_cast<qsizetype>(withoutTabOrder.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // With library paths emptied the loader maps no Designer plugins (the web view one
    // alone would pull in the whole browser engine).
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    TemplateLoader loader;
    QCoreApplication::setLibraryPaths(libraryPaths);
    QWidget* root = loader.load(&buffer);
    auto* window = loader.namedUnknownLayout() ? nullptr : dynamic_cast<DialogWindow*>(root);
    if (!window) {
        delete root;
        return nullptr;
    }
    window->tabOrder = tabOrder;
    return window;
}

} // namespace atlext
