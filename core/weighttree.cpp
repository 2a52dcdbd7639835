// The weight tree: Fenwick sums over the weights, index 1 upwards.
#include "core/weighttree.h"

#include <algorithm>
#include <bit>

namespace quendril {

std::int32_t WeightTree::add(double weight) {
    m_values.push_back(0);
    const std::size_t index = m_values.size(); // 1-based
    if (m_tree.empty())
        m_tree.push_back(0);
    // The node covers (index - lowbit, index]: the sums of the nodes below it that it takes in.
    double covered = 0;
    const std::size_t lowest = index - (index & (~index + 1));
    for (std::size_t below = index - 1; below > lowest; below -= below & (~below + 1))
        covered += m_tree[below];
    m_tree.push_back(covered);
    set(static_cast<std::int32_t>(index - 1), weight);
    return static_cast<std::int32_t>(index - 1);
}

void WeightTree::set(std::int32_t slot, double weight) {
    auto& value = m_values[static_cast<std::size_t>(slot)];
    const double delta = weight - value;
    value = weight;
    for (std::size_t i = static_cast<std::size_t>(slot) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
    // Sums that take many small changes drift; they are made again from the values now and then.
    if (++m_changes >= (1 << 20))
        rebuild();
}

void WeightTree::rebuild() {
    m_changes = 0;
    std::fill(m_tree.begin(), m_tree.end(), 0.0);
    for (std::size_t i = 1; i < m_tree.size(); ++i) {
        m_tree[i] += m_values[i - 1];
        const std::size_t parent = i + (i & (~i + 1));
        if (parent < m_tree.size())
            m_tree[parent] += m_tree[i];
    }
}

double WeightTree::total() const {
    double sum = 0;
    for (std::size_t i = m_tree.empty() ? 0 : m_tree.size() - 1; i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return std::max(0.0, sum);
}

std::int32_t WeightTree::find(double point) const {
    if (m_values.empty())
        return -1;
    std::size_t position = 0;
    for (std::size_t step = std::bit_floor(m_values.size()); step > 0; step >>= 1) {
        const std::size_t next = position + step;
        if (next < m_tree.size() && m_tree[next] <= point) {
            position = next;
            point -= m_tree[next];
        }
    }
    // `position` slots lie wholly before the point; a point at the very end, or in a run of
    // empty slots, takes the last slot with a weight before it.
    auto slot = std::min(position, m_values.size() - 1);
    while (slot > 0 && m_values[slot] <= 0)
        --slot;
    return static_cast<std::int32_t>(slot);
}

} // namespace quendril
