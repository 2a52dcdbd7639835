// The few controls of the main window that the drill reads and writes. The window implements
// this with its widgets; tests implement it in memory.
#pragma once

#include <string>

namespace quendril {

class ExerciseView {
public:
    // Each enumerator is the name of the control in the main window.
    enum class Field { editQuestion, editAnswer, editResult };
    enum class Box { chkNouns, chkVerbs, chkPrepositions };
    enum class Button { pushNext, pushShow, pushRandom };

    virtual ~ExerciseView() = default;

    [[nodiscard]] virtual std::string text(Field field) const = 0;
    virtual void setText(Field field, const std::string& text) = 0;
    [[nodiscard]] virtual bool isChecked(Box box) const = 0;
    virtual void setEnabled(Button button, bool enabled) = 0;
};

} // namespace quendril
