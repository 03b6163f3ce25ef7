/*
 * Declares one function that takes nothing and returns an int.
 */
#pragma once
int Low();
