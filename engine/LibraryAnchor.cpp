// Intentionally empty: keeps the library defined while it has no sources.
