package com.streetcards.game;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's activity, loading the libraries the game needs. */
public class GameActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // "main" is the game itself (the CMake target built for Android).
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }
}
