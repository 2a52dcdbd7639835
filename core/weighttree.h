// A sum of non-negative weights that can be drawn from in logarithmic time (a Fenwick tree): the
// weights of the forms and the lines that practising weak spots draws by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quendril {

class WeightTree {
public:
    // A new slot of that weight, after the others; its number.
    std::int32_t add(double weight);
    // The slot's weight made `weight`.
    void set(std::int32_t slot, double weight);
    [[nodiscard]] double at(std::int32_t slot) const {
        return m_values[static_cast<std::size_t>(slot)];
    }
    [[nodiscard]] double total() const;
    // The slot in whose share `point` (0 to total()) falls.
    [[nodiscard]] std::int32_t find(double point) const;
    [[nodiscard]] std::int32_t size() const { return static_cast<std::int32_t>(m_values.size()); }

private:
    void rebuild();
    std::vector<double> m_values;
    std::vector<double> m_tree; // Fenwick sums, index 1 upwards
    int m_changes = 0;
};

} // namespace quendril
