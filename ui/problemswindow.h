// The list of what the last load found wrong in the vocabulary: file, line, severity, message and
// the line's text, one row per problem, in a window of its own.
#pragma once

#include "core/vocabularycheck.h"

#include <QWidget>

#include <filesystem>

class QLabel;
class QTreeWidget;
class menuQuendril;

class ProblemsWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProblemsWindow)

public:
    // A window that shares the shortcuts of `menus`.
    explicit ProblemsWindow(const menuQuendril& menus, QWidget* parent = nullptr);

    void showReport(const quendril::VocabularyReport& report, const std::filesystem::path& folder);

private:
    QLabel* m_summary = nullptr;
    QTreeWidget* m_list = nullptr;
};
