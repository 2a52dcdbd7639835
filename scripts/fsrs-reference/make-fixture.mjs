// Writes the fixture that the memory model's test compares with: review sequences of FSRS-6 with
// its default parameters, as ts-fsrs computes them. Each line: the sequence, the review's number,
// the days since the review before (0 for a review the same day; fractional days too), the rating
// (1 Again, 2 Hard, 3 Good, 4 Easy), the retrievability at the review (none at the first), and the
// stability and difficulty after it. `next_state` and `forgetting_curve` alone are used, not
// `repeat`, which adds learning steps.
//
//   cd scripts/fsrs-reference && npm ci && node make-fixture.mjs > ../../tests/fixtures/fsrs-reference.tsv
import { fsrs, generatorParameters } from 'ts-fsrs';
import { readFileSync } from 'node:fs';

const scheduler = fsrs(generatorParameters());
const version = JSON.parse(readFileSync(new URL('./node_modules/ts-fsrs/package.json', import.meta.url))).version;

// A small seeded generator (mulberry32), so that the fixture is the same at every run.
let seed = 20261213;
function random() {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const lines = [
    `# ts-fsrs ${version}, FSRS-6 default parameters: ${scheduler.parameters.w.join(' ')}`,
    '# sequence\treview\tdays\trating\tretrievability\tstability\tdifficulty',
];
for (let sequence = 0; sequence < 200; ++sequence) {
    let state = null;
    const reviews = 2 + Math.floor(random() * 12);
    for (let review = 0; review < reviews; ++review) {
        const roll = random();
        const days = review === 0 ? 0
            : roll < 0.2 ? 0
            : roll < 0.5 ? Math.round(random() * 2000) / 100
            : Math.floor(random() * 120) + 1;
        const rating = [1, 3, 3, 3, 1, 2, 4][Math.floor(random() * 7)];
        const retrievability = state ? scheduler.forgetting_curve(days, state.stability) : '';
        state = scheduler.next_state(state, days, rating);
        lines.push([sequence, review, days, rating, retrievability, state.stability, state.difficulty].join('\t'));
    }
}
// The edges that random sequences seldom reach: Again after Again the same day down to the least
// stability, Easy after long gaps up to the greatest, and gaps of centuries.
const edges = [
    Array.from({ length: 10 }, () => [0, 1]),
    [[0, 4], ...Array(6).fill([36500, 4])],
    [[0, 3], [100000, 1], [0, 2], [50000, 2]],
];
edges.forEach((reviews, index) => {
    let state = null;
    reviews.forEach(([days, rating], review) => {
        const retrievability = state ? scheduler.forgetting_curve(days, state.stability) : '';
        state = scheduler.next_state(state, days, rating);
        lines.push([200 + index, review, days, rating, retrievability, state.stability, state.difficulty].join('\t'));
    });
});
process.stdout.write(lines.join('\n') + '\n');
