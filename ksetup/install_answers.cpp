/*
 * Defines the shared answer record; resetting it restores the declared defaults, not all zeros.
 */
#include "ksetup/install_answers.h"

InstallAnswers install_answers;

void install_answers_reset() {
    install_answers = InstallAnswers{};
}
