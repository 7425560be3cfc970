// A library without resources of its own that depends on one with resources.
extern "C" int testresAnswer();

extern "C" __attribute__((visibility("default"))) int testresBareAnswer() { return testresAnswer() + 1; }
