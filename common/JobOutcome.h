#pragma once
// What every job starter reports, beside its own results, for a job the user cancelled in
// the wait window: the job gave no answer, so its caller shows nothing more and changes
// nothing stored.
inline constexpr int kJobCancelled = -3;
