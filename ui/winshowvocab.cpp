// The vocabulary viewer.
#include "winshowvocab.h"

#include "core/drill.h"
#include "secondarywindow.h"
#include "uniformlistview.h"
#include "vocabularymodel.h"

#include <QPushButton>

// The flags make a top-level window whose title bar shows only the title, close and minimise
// buttons; with the fixed size below, the learner can neither maximise nor resize it, so the
// hard-coded geometry of the list and buttons always fits.
winShowVocab::winShowVocab(const quendril::Drill& drill, const menuQuendril& menus, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , m_drill(drill) {
    setUpSecondaryWindow(*this, menus);
    setObjectName(QStringLiteral("winShowVocab"));
    setWindowTitle(QStringLiteral("Vocabulary"));
    setFixedSize(735, 300);

    // The model and list are children of the viewer, so they go with it; the list stays empty
    // until DisplayVerbs or DisplayNouns fills it.
    m_rows = new VocabularyModel(this);
    listWords = new UniformListView(this);
    listWords->setObjectName(QStringLiteral("listWords"));
    listWords->setGeometry(20, 46, 695, 234);
    listWords->setModel(m_rows);
    // The rows only show the drill's lists; nothing typed here could reach the drill, which the
    // viewer holds as const.
    listWords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listWords->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listWords->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    pushVerbs = new QPushButton(QStringLiteral("Verbs"), this);
    pushVerbs->setObjectName(QStringLiteral("pushVerbs"));
    pushVerbs->setGeometry(20, 14, 80, 20);
    pushNouns = new QPushButton(QStringLiteral("Nouns"), this);
    pushNouns->setObjectName(QStringLiteral("pushNouns"));
    pushNouns->setGeometry(635, 14, 80, 20);
    for (QPushButton* button : {pushVerbs, pushNouns})
        button->setAutoDefault(false);

    listWords->setAccessibleName(tr("Vocabulary"));

    connect(pushVerbs, &QPushButton::clicked, this, &winShowVocab::pushVerbs_Action);
    connect(pushNouns, &QPushButton::clicked, this, &winShowVocab::pushNouns_Action);
}

// Disables the pressed button so only the other kind can be asked for next.
void winShowVocab::pushVerbs_Action() {
    SwitchButtonsFromVerbsToNouns(true);
    DisplayVerbs();
}

void winShowVocab::pushNouns_Action() {
    SwitchButtonsFromVerbsToNouns(false);
    DisplayNouns();
}

void winShowVocab::DisplayVerbs() {
    ClearListBox();
    // The lists are read from the drill at each call, so pressing a button again after a reload
    // shows the newly loaded lines.
    m_rows->setLines(m_drill.listVerbs, m_drill.tab, VocabularyModel::Kind::Verbs);
}

void winShowVocab::DisplayNouns() {
    ClearListBox();
    m_rows->setLines(m_drill.listNouns, m_drill.tab, VocabularyModel::Kind::Nouns);
}

void winShowVocab::ClearListBox() {
    m_rows->clear();
}

void winShowVocab::SwitchButtonsFromVerbsToNouns(bool verbsShown) {
    pushVerbs->setEnabled(!verbsShown);
    pushNouns->setEnabled(verbsShown);
}
