10 REM started with arguments
