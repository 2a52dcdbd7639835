// The editor's questions as message boxes.
#include "editorquestions.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Translates within the editor's context, so that these texts are translated with the editor's
// own.
QString tr(const char* text) {
    return QCoreApplication::translate("VocabularyEditor", text);
}

// Each question is asked in a modal box and is answered only once the learner closes it.
class MessageBoxQuestions final : public EditorQuestions {
public:
    ChangedOnDisk changedOnDisk(QWidget& window, const QString& name) override {
        QMessageBox ask(QMessageBox::Warning, title(window),
                        tr("%1 has changed on disk since it was opened here.").arg(name),
                        QMessageBox::NoButton, &window);
        ask.setInformativeText(tr("Reload it and lose your edits, overwrite it with your edits, "
                                  "or cancel and decide later?"));
        QPushButton* reload = ask.addButton(tr("Reload"), QMessageBox::DestructiveRole);
        QPushButton* overwrite = ask.addButton(tr("Overwrite"), QMessageBox::AcceptRole);
        ask.addButton(QMessageBox::Cancel);
        // Cancel is the default, so that Enter neither reloads nor overwrites.
        ask.setDefaultButton(QMessageBox::Cancel);
        ask.setObjectName(QStringLiteral("changedOnDisk"));
        ask.exec();
        // Any end but Reload or Overwrite, closing the box included, counts as Cancel.
        if (ask.clickedButton() == reload)
            return ChangedOnDisk::Reload;
        return ask.clickedButton() == overwrite ? ChangedOnDisk::Overwrite : ChangedOnDisk::Cancel;
    }

    UnsavedEdits unsavedEdits(QWidget& window) override {
        // Save is the default button; any answer other than Save or Discard counts as Cancel.
        switch (QMessageBox::question(
            &window, title(window), tr("Save your edits to the vocabulary before closing?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
        case QMessageBox::Save:
            return UnsavedEdits::Save;
        case QMessageBox::Discard:
            return UnsavedEdits::Discard;
        default:
            return UnsavedEdits::Cancel;
        }
    }

    void saveFailed(QWidget& window, const QString& name, const QString& reason,
                    const QString& path) override {
        QMessageBox failed(QMessageBox::Warning, title(window),
                           tr("%1 could not be saved: %2. The file is as it was; your edits are "
                              "still here.")
                               .arg(name, reason),
                           QMessageBox::Ok, &window);
        failed.setObjectName(QStringLiteral("saveFailed"));
        // The path goes under the message, and the learner can select it with the mouse or the
        // keyboard.
        failed.setInformativeText(path);
        failed.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        failed.exec();
    }

private:
    // The window's title, without the mark of unsaved edits.
    static QString title(const QWidget& window) {
        // Strips the "[*]" placeholder that marks unsaved edits, so that it never appears in a
        // box's title.
        return window.windowTitle().remove(QStringLiteral("[*]"));
    }
};

} // namespace

// Each call makes a new instance; the caller owns it.
std::unique_ptr<EditorQuestions> messageBoxQuestions() {
    return std::make_unique<MessageBoxQuestions>();
}
