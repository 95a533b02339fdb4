/*
 * Hands the command line and the global window pointer to runEmulator.
 */
#include "emulatormain.h"
#include "mainwindow.h"

int main(int argc, char* argv[]) { return runEmulator(argc, argv, window); }
