// The vocabulary viewer: the loaded verb and preposition lines, or the noun lines, one row each.
#pragma once

#include <QWidget>

class QPushButton;
class menuQuendril;
namespace quendril {
class Drill;
}
class UniformListView;
class VocabularyModel;

class winShowVocab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(winShowVocab)

public:
    // The main window's open viewer, or a new hidden one with an empty list
    // (winQuendril::vocabularyViewer()). Closing the viewer destroys it.
    [[nodiscard]] static winShowVocab* instance();

    // A viewer of `drill`'s word lists, which must outlive it, sharing the shortcuts of `menus`.
    winShowVocab(const quendril::Drill& drill, const menuQuendril& menus,
                 QWidget* parent = nullptr);

    [[nodiscard]] bool shows(const quendril::Drill& drill) const { return &drill == &m_drill; }

    void DisplayVerbs();
    void DisplayNouns();
    void ClearListBox();
    // True: the verbs are shown, so "Verbs" is disabled and "Nouns" enabled; false: the opposite.
    void SwitchButtonsFromVerbsToNouns(bool verbsShown);

private:
    void pushVerbs_Action();
    void pushNouns_Action();

    UniformListView* listWords = nullptr;
    QPushButton* pushVerbs = nullptr;
    QPushButton* pushNouns = nullptr;
    VocabularyModel* m_rows = nullptr;
    const quendril::Drill& m_drill;
};
