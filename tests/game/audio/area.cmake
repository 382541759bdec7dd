# The music tests play on the game scene fixture.
test_uses(test_game_audio game_main)
