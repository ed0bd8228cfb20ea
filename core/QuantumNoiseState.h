#pragma once
// The state of the shuffled generator that the quantum noise of a field draws from. It starts at −11
// in every run of the program, so that the noise repeats from run to run; setting it to a value <= 0
// restarts the sequence from the seed −value.

namespace lumivo {

int& QuantumNoiseState();

}  // namespace lumivo
